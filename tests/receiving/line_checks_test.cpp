/*
 * Tests lineFindings, the check that runs before a typed receiving line is committed, against a
 * ReceivingLinesModel of existing lines. The fixture builds a valid new line, and each test or
 * table row changes one input. A refusal yields exactly one finding and stops further checks,
 * while questions can accumulate. Each finding carries a message, a title, the field to focus and
 * a question flag. A separate test covers the selling-price reminder computed from markups and
 * rounding steps.
 */
#include "receiving/LineChecks.h"
#include "receiving/ReceivingLinesModel.h"

#include <gtest/gtest.h>

using inv::Decimal;
using namespace receiving;

namespace {

// Unwraps the parse result, so it is meant only for literals that parse.
Decimal dec(const char* text) { return Decimal::parse(QString::fromLatin1(text)).value(); }

// A grid of two committed lines (one from order line 4, one typed without an order, lot A1)
// and the empty line at the end, where a new line of item 10001 is being entered.
class LineChecks : public ::testing::Test {
protected:
    void SetUp() override {
        model.setLines({{.itemID = "10001", .lotNumber = "A1", .sequenceNumber = 0},
                        {.itemID = "10002", .sequenceNumber = 4},
                        {}});
        // Row 2 is the trailing empty line, so the duplicate search compares against rows 0 and 1
        // only.
        input.row = 2;
        input.newItem = true;
        // The item's stored packing as text. Setting it to "0" refuses the line even when the
        // typed packing is valid.
        input.itemPacking = "10";
        input.entry = {.itemID = "10001", .listCost = "12.5", .quantity = "10.00", .packing = "10",
                       .lotNumber = "B7", .sequenceNumber = "0"};
    }
    std::vector<LineFinding> findings() { return lineFindings(input, model); }
    // Keeps only the message texts, so a test can compare both the order and the count of findings
    // in one step.
    QStringList messages() {
        QStringList texts;
        for (const LineFinding& f : findings())
            texts << f.message;
        return texts;
    }

    ReceivingLinesModel model;
    LineCheckInput input;
};

TEST_F(LineChecks, ACompleteLinePasses) { EXPECT_TRUE(findings().empty()); }

struct RefusalCase {
    const char* name;
    std::function<void(LineCheckInput&)> change;
    const char* message;
    const char* title;
    LineField focus;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class LineRefusals : public LineChecks, public ::testing::WithParamInterface<RefusalCase> {};

// Exactly one finding means the first refusal ended the checks. It must be a refusal, not a
// question.
TEST_P(LineRefusals, FirstFailingCheckNamesItsFieldAndStops) {
    GetParam().change(input);
    const std::vector<LineFinding> found = findings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].question);
    EXPECT_EQ(found[0].message, QString::fromLatin1(GetParam().message));
    EXPECT_EQ(found[0].title, QString::fromLatin1(GetParam().title));
    EXPECT_EQ(found[0].focus, GetParam().focus);
}

// Typing lot A1, or leaving the lot empty, matches row 0 and counts as a duplicate. A quantity of
// 0 or non-numeric text, a blank item code, a negative list cost, and a bad or zero packing each
// refuse with title MESSAGE. A negative quantity uses its own text and the title HEY!.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRefusals,
    ::testing::Values(
        RefusalCase{"same item and lot without an order",
                    [](auto& in) { in.entry.lotNumber = "A1"; }, "Item is already entered. ", "MESSAGE",
                    LineField::ItemCode},
        RefusalCase{"same item, no lot typed", [](auto& in) { in.entry.lotNumber = ""; },
                    "Item is already entered. ", "MESSAGE", LineField::ItemCode},
        RefusalCase{"quantity 0", [](auto& in) { in.entry.quantity = "0"; }, "Invalid quantity received...",
                    "MESSAGE", LineField::Quantity},
        RefusalCase{"quantity no number", [](auto& in) { in.entry.quantity = "5X"; },
                    "Invalid quantity received...", "MESSAGE", LineField::Quantity},
        RefusalCase{"no item code", [](auto& in) { in.entry.itemID = "  "; }, "Invalid product code...",
                    "MESSAGE", LineField::ItemCode},
        RefusalCase{"negative list cost", [](auto& in) { in.entry.listCost = "-1"; }, "Invalid list cost...",
                    "MESSAGE", LineField::ListCost},
        RefusalCase{"packing no number", [](auto& in) { in.entry.packing = "A"; }, "Invalid packing", "MESSAGE",
                    LineField::Packing},
        RefusalCase{"packing of 0", [](auto& in) { in.entry.packing = "0"; }, "Invalid packing", "MESSAGE",
                    LineField::Packing},
        RefusalCase{"item without a packing", [](auto& in) { in.itemPacking = "0"; }, "Invalid packing",
                    "MESSAGE", LineField::Packing},
        RefusalCase{"negative quantity", [](auto& in) { in.entry.quantity = "-2"; },
                    "Quantity must not be lesser than zero.", "HEY!", LineField::Quantity}));

TEST_F(LineChecks, SecondLineOfAnItemIsAcceptedWithAnotherLotOrOrderLine) {
    input.entry.lotNumber = "B7";  // another lot
    EXPECT_TRUE(findings().empty());
    input.entry.itemID = "10002";  // same item, another order line
    input.entry.lotNumber.clear();
    input.entry.sequenceNumber = "5";
    EXPECT_TRUE(findings().empty());
    input.entry.sequenceNumber = "4";  // the same order line again
    EXPECT_EQ(messages(), QStringList{"Item is already entered. "});
}

// With newItem false the duplicate search is skipped. A row marked removed is not counted as an
// existing line.
TEST_F(LineChecks, EditingALineOrReenteringARemovedOneIsNoDuplicate) {
    input.entry.lotNumber = "A1";
    input.newItem = false;  // the line being edited is not a new line
    EXPECT_TRUE(findings().empty());
    input.newItem = true;
    model.markRemoved(0);
    EXPECT_TRUE(findings().empty());
}

// Only a negative list cost is refused. Zero passes.
TEST_F(LineChecks, AListCostOfZeroIsAccepted) {
    input.entry.listCost = "0";
    EXPECT_TRUE(findings().empty());
}

// "10 " with a trailing space still parses as the ordered quantity. In correction mode with 10
// purchased and 12 typed, two questions come back, the correction one first with title HEY!. An
// ordered quantity of 0 turns off the ordered check.
TEST_F(LineChecks, QuestionsAboveTheOrderedOrPurchasedQuantity) {
    input.entry.qtyOrdered = "10 ";
    input.entry.quantity = "11.00";
    EXPECT_EQ(messages(), QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
    EXPECT_TRUE(findings()[0].question);

    input.correctionMode = true;
    input.purchasedQuantity = inv::Decimal(10);
    input.entry.quantity = "12";
    const std::vector<LineFinding> found = findings();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message, "Correction exceeds actual purchased quantity.  Do you wish to proceed?");
    EXPECT_EQ(found[0].title, "HEY!");
    EXPECT_TRUE(found[0].question);

    input.entry.qtyOrdered = "0";  // a line without an order never asks
    input.correctionMode = false;
    EXPECT_TRUE(findings().empty());
}

// New prices are the cost raised by each markup percent: 10 × 1.6 = 16 inpatient and 10 × 1.25 =
// 12.5 outpatient. These match the present prices, so no message. A cost of 1000 gives 1600, shown
// with a thousands separator and five decimals.
TEST(SellingPriceReminder, ComparesNewPricesWithThePresentOnes) {
    const ItemFacts facts{.markupIn = 60, .markupOut = 25, .sellPriceIn = dec("16"), .sellPriceOut = dec("12.5")};
    const Decimal step = dec("0.05");
    PriceReminder same = sellingPriceReminder(dec("10"), facts, step, step);
    EXPECT_EQ(same.newPriceIn, dec("16"));
    EXPECT_TRUE(same.message.isEmpty());

    // 7.33 x 1.25 = 9.1625 -> 9.16 -> 9.20; 7.33 x 1.6 = 11.728 -> 11.73 -> 11.75: both fall.
    PriceReminder lower = sellingPriceReminder(dec("7.33"), facts, step, step);
    EXPECT_EQ(lower.newPriceOut, dec("9.2"));
    EXPECT_EQ(lower.newPriceIn, dec("11.75"));
    EXPECT_EQ(lower.message, "Reminder! Selling Price for this item have increased. OUTPATIENT: from 12.50000 "
                             "to 9.20000. INPATIENT: from 16.00000 to 11.75000...");

    PriceReminder big = sellingPriceReminder(dec("1000"), facts, step, step);
    EXPECT_TRUE(big.message.contains("to 1,600.00000"));
}

}  // namespace
