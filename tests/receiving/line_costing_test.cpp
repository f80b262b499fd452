/*
 * Tests the line costing that turns typed entry boxes into a line total and a unit net cost, plus
 * the text helpers for back orders, the grand total and the line position. Each table row goes
 * through figuresOf (text to numbers) and then costLine, and compares the text that totalText and
 * netCostText produce. Other tests call costLine directly with numbers, or fill a
 * ReceivingLinesModel to total its lines.
 */
#include "receiving/LineCosting.h"
#include "receiving/ReceivingLinesModel.h"

#include <gtest/gtest.h>

using inv::Decimal;
using namespace receiving;

namespace {

Decimal dec(const char* text) { return Decimal::parse(QString::fromLatin1(text)).value(); }

// The entry boxes as typed, and what the line shows.
struct CostCase {
    const char* name;
    const char* listCost;
    const char* quantity;
    const char* discount;
    const char* vat;
    // When true, the VAT box is not applied at all.
    bool vatInclusive;
    // Deal boxes mean "pay for deal1, get deal2 free". Each full group of deal1 + deal2 units pays
    // deal1, and leftover units are all paid. For example, 22 units with 10 + 1 gives two groups,
    // so 20 are paid.
    const char* deal1;
    const char* deal2;
    const char* total;  // as shown
    const char* net;    // as shown
};
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class LineCostingTable : public ::testing::TestWithParam<CostCase> {};

// Text that is not a number counts as 0, as the "12abc" row shows: a total of 0.
TEST_P(LineCostingTable, TotalAndNetCostAsShown) {
    const CostCase& c = GetParam();
    LineEntry entry;
    entry.listCost = QString::fromLatin1(c.listCost);
    entry.quantity = QString::fromLatin1(c.quantity);
    entry.discount = QString::fromLatin1(c.discount);
    entry.vat = QString::fromLatin1(c.vat);
    entry.vatInclusive = c.vatInclusive;
    entry.deal1 = QString::fromLatin1(c.deal1);
    entry.deal2 = QString::fromLatin1(c.deal2);
    const LineAmounts amounts = costLine(figuresOf(entry));
    EXPECT_EQ(totalText(amounts.total), QString::fromLatin1(c.total));
    EXPECT_EQ(netCostText(amounts.netCost), QString::fromLatin1(c.net));
}

// Total = net cost × paid quantity. For example, 100 less 10% is 90, plus 12% VAT is 100.80, and
// 100.80 × 20 paid = 2016. Results round half away from zero to five decimals, so 0.000005 gives
// 0.00001.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineCostingTable,
    ::testing::Values(
        CostCase{"plain", "12.5", "8", "", "", false, "", "", "100.00000", "12.50"},
        CostCase{"discount", "100", "10", "10", "", false, "", "", "900.00000", "90.00"},
        // The discounted price carries the VAT: 90 + 10.8; 22 with a 10 + 1 deal pays 20.
        CostCase{"discount, VAT and deal", "100", "22", "10", "12", false, "10", "1", "2016.00000", "100.80"},
        CostCase{"VAT inclusive ignores the VAT box", "100", "2", "", "12", true, "", "", "200.00000", "100.00"},
        CostCase{"deal: no free unit before a full 11", "100", "10", "", "", false, "10", "1", "1000.00000", "100.00"},
        CostCase{"deal without free units pays all", "100", "22", "", "", false, "10", "0", "2200.00000", "100.00"},
        CostCase{"deal 0 and 5: 12 pays 2", "3", "12", "", "", false, "0", "5", "6.00000", "3.00"},
        CostCase{"deal that pays nothing", "3", "12", "", "", false, "-5", "5", "0.00000", "0.00"},
        CostCase{"free goods at no cost", "0", "24", "", "12", false, "", "", "0.00000", "0.00"},
        CostCase{"donation of nothing typed", "", "", "", "", false, "", "", "0.00000", "0.00"},
        CostCase{"text that is no number counts 0", "12abc", "5", "", "", false, "", "", "0.00000", "0.00"},
        // 3 x 10.1234567 = 30.3703701: the total and the net cost keep five decimals.
        CostCase{"rounding to five decimals", "10.1234567", "3", "", "", false, "", "", "30.37037", "10.12346"},
        CostCase{"rounding half away from zero", "0.000005", "1", "", "", false, "", "", "0.00001", "0.00001"}));

// An order line costs the same unit as a typed line: 100 paid of 110 at 5 is 500 for the line
// and 5 for one unit (not 0.5 for one of its 10 pieces), so the net cost stored for a line never
// depends on which computation ran last.
TEST(LineCosting, OrderLineNetCostIsOfOneUnitWhateverThePacking) {
    const LineAmounts amounts = costLine({.listCost = dec("5"), .quantity = dec("110"),
                                          .deal1 = dec("100"), .deal2 = dec("10")});
    // paidQuantity is the quantity left after the deal: 110 as one group of 100 + 10 pays 100.
    EXPECT_EQ(amounts.paidQuantity, dec("100"));
    EXPECT_EQ(totalText(amounts.total), "500.00000");
    EXPECT_EQ(amounts.netCost, dec("5"));
}

TEST(LineCosting, BackOrderWhileTheQuantityIsTyped) {
    // Ordered less received. Zero shows as empty, an over-delivery as a negative number, and
    // fractions without trailing zeros.
    EXPECT_EQ(backOrderText(dec("100"), dec("60")), "40");
    EXPECT_EQ(backOrderText(dec("100"), dec("100")), "");
    EXPECT_EQ(backOrderText(dec("100"), dec("120")), "-20");
    EXPECT_EQ(backOrderText(dec("100"), dec("62.5")), "37.5");
}

// 12 lines at 100000 total 1,200,000. The line already marked removed (55.5) and the empty last
// line add nothing. Removing row 0 lowers the total to 1,100,000.
TEST(LineCosting, GrandTotalSkipsRemovedLinesAndShowsThousands) {
    ReceivingLinesModel model;
    std::vector<ReceivingLine> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back({.itemID = QString::number(10001 + i), .totalCost = dec("100000")});
    lines.push_back({.itemID = "20001", .totalCost = dec("55.5"), .removed = true});
    lines.push_back({});
    model.setLines(lines);
    EXPECT_EQ(grandTotalText(model.grandTotal()), "1,200,000.00000");
    model.markRemoved(0);
    EXPECT_EQ(grandTotalText(model.grandTotal()), "1,100,000.00000");
}

TEST(LineCosting, LinePositionInSignedForm) {
    // Each number gets a leading space where a sign would go. 70000 shows that no 16-bit limit
    // applies.
    EXPECT_EQ(lineCountText(3, 10), " 3/ 10");
    EXPECT_EQ(lineCountText(0, 1), " 0/ 1");
    EXPECT_EQ(lineCountText(70000, 70000), " 70000/ 70000");
}

}  // namespace
