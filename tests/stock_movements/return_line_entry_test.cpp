/*
 * Checks the pure entry logic of a return line without any window. returnLineFindings takes the
 * boxes' entry, its grid row, whether it is a new line or a correction, and the invoice figures,
 * and checks them against the lines already in a ReturnLinesModel. The expected outcome is at most
 * one finding: a message, a title and the field that takes focus. committedReturnLine turns the
 * boxes' text into the stored line, and the model then shows it, sums it and counts quantities
 * across its rows.
 */
#include "stock_movements/ReturnLineEntry.h"
#include "stock_movements/ReturnLineFigures.h"
#include "stock_movements/ReturnLinesModel.h"
#include "support/Decimals.h"
#include "support/LineFindingsCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace stock_movements;
using test_support::dec;

// Builds a committed line directly, with the total rounded to cents half to even; for example 2 ×
// 12.5 gives 25.00. The lot is empty unless given.
ReturnLine lineOf(const char* item, const char* quantity, const char* cost, const char* lot = "") {
    return {.itemID = item, .netCost = dec(cost), .quantity = dec(quantity),
            .total = (dec(quantity) * dec(cost)).roundedHalfEven(2), .lotNumber = lot};
}

// What OK finds, in its order, for a line of a return whose grid holds item 10001 of lot L-1:
// 10 received on the invoice, 3 returned already.
TEST(ReturnLineEntry, ChecksOfOK) {
    ReturnLinesModel lines;
    // Committing at row 0 puts this line on a different row from the entries that adding makes at
    // row 1, so it counts as another line holding the same item.
    lines.commitLine(0, lineOf("10001", "2", "12.5", "L-1"));
    // With 10 received and 3 returned, an ordinary entry may take up to 7. A correction here is
    // held to the 3 already returned.
    const ReturnFigures invoice{.received = dec("10"), .returned = dec("3")};

    struct Case {
        const char* name;
        ReturnCheckInput input;
        QStringList found;  // message, title
        // A case names its own focus only when the finding is about the quantity or the cost.
        ReturnField focus = ReturnField::ItemCode;
    };
    // The figures are text as typed into the boxes, so cases can hold non-numbers, blanks and
    // padding.
    const auto entry = [](const char* item, const char* quantity, const char* cost = "12.5", const char* lot = "") {
        return ReturnEntry{.itemID = item, .unitCost = cost, .quantity = quantity, .lotNumber = lot};
    };
    // Every case built this way is a new line on row 1, checked against the invoice figures above.
    const auto adding = [&invoice](ReturnEntry e, bool correction = false) {
        return ReturnCheckInput{.entry = e, .row = 1, .newLine = true, .correction = correction, .figures = invoice};
    };
    // A lot padded with spaces still matches L-1, and an entry with no lot clashes with the lot
    // L-1 line. Only a different lot of the same item passes.
    const Case cases[] = {
        {"the item of the same lot again", adding(entry("10001", "1", "12.5", " L-1 ")),
         {"Item with LOT # L-1 is already entered.  Please select another item!", "MESSAGE"}},
        {"the item without a lot again", adding(entry("10001", "1")),
         {"Item is already entered.  Please select another item!", "MESSAGE"}},
        {"the item of another lot", adding(entry("10001", "1", "12.5", "L-2")), {}},
        {"the same line changed", {.entry = entry("10001", "4"), .row = 0, .figures = invoice}, {}},
        {"a quantity that is no number", adding(entry("10002", "x")), {"Invalid quantity received...", "MESSAGE"},
         ReturnField::Quantity},
        {"no quantity", adding(entry("10002", "0")), {"Please enter a value for Quantity.", "MESSAGE"},
         ReturnField::Quantity},
        {"no code", adding(entry("", "1")), {"Invalid product code...", "MESSAGE"}},
        {"a cost that is no number", adding(entry("10002", "1", "")), {"Invalid unit cost...", "MESSAGE"},
         ReturnField::UnitCost},
        {"a negative cost", adding(entry("10002", "1", "-2")), {"Invalid list cost...", "MESSAGE"}, ReturnField::UnitCost},
        {"a negative quantity", adding(entry("10002", "-1")), {"Quantity must not be lesser than zero.", "HEY!"},
         ReturnField::Quantity},
        {"what is left of the invoice", adding(entry("10002", "7")), {}},
        {"more than is left", adding(entry("10002", "8")),
         {"Quantity returned should not be greater than the quantity purchased.", "MESSAGE"}, ReturnField::Quantity},
        {"a correction within what was returned", adding(entry("10002", "3"), true), {}},
        {"a correction above it", adding(entry("10002", "4"), true),
         {"Correction exceeds actual returned quantity!", "HEY!"}, ReturnField::Quantity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes only when the findings are exactly the expected one, or none when found is empty,
        // with the expected focus.
        test_support::expectOneFinding(returnLineFindings(c.input, lines), c.found, c.focus);
    }
}

// The line OK writes keeps the boxes' figures exactly; the grid shows them in its forms, sums
// them and counts an item's quantity on the other lines.
TEST(ReturnLineEntry, CommittedLinesAndTheirGrid) {
    // The item code is typed with padding and the cost has five places.
    const ReturnLine line = committedReturnLine(
        {.itemID = " 10001 ", .description = "AMOXICILLIN", .unitCost = "12.34567", .quantity = "3",
         .expiry = QDate(2026, 6, 30), .lotNumber = "L-1"});
    EXPECT_EQ(line.itemID, "10001");
    // The stored cost keeps all five places, while the grid shows four (12.3457).
    EXPECT_EQ(line.netCost, dec("12.34567"));
    // That is 12.3457 × 3 = 37.0371, which rounds to 37.04.
    EXPECT_EQ(line.total, dec("37.04"));  // the cost at four places times 3, to cents

    ReturnLinesModel lines;
    // newLineRow is the empty row at the bottom; committing there adds a line and leaves a new
    // empty row after it.
    lines.commitLine(lines.newLineRow(), line);
    lines.commitLine(lines.newLineRow(), lineOf("10002", "5", "2"));
    lines.commitLine(lines.newLineRow(), lineOf("10001", "2", "12.5", "L-2"));
    // Three lines plus the empty new-line row.
    ASSERT_EQ(lines.rowCount(), 4);
    const auto shown = [&lines](int row, int column) { return lines.index(row, column).data().toString(); };
    EXPECT_EQ(shown(0, ReturnLinesModel::UnitCost), "12.3457");
    EXPECT_EQ(shown(0, ReturnLinesModel::TotalCost), "37.0400");
    EXPECT_EQ(shown(0, ReturnLinesModel::Expiry), "06/30/2026");
    // Row 3 is the empty new-line row, so it shows a blank quantity.
    EXPECT_EQ(shown(3, ReturnLinesModel::Quantity), "");
    // 37.04 + 10.00 + 25.00 = 72.04, shown at four places.
    EXPECT_EQ(grandTotalText(lines.grandTotal()), "72.0400");
    // Row 0 itself is left out, so only row 2's quantity of 2 (lot L-2) counts.
    EXPECT_EQ(lines.otherLinesQuantity(0, "10001"), dec("2"));
    // From the empty row, both item lines count: 3 + 2 = 5.
    EXPECT_EQ(lines.otherLinesQuantity(3, "10001"), dec("5"));
    // The empty new-line row is not an entered line.
    EXPECT_EQ(lines.enteredLines().size(), 3u);
}

}  // namespace
