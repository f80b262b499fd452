/*
 * Tests the checks and figures behind entering one stock-transfer line: the findings OK raises for
 * a line, the total and piece count the entry frame shows, and the line that is committed to the
 * grid. Both tests are table-driven, and each case runs under SCOPED_TRACE so that a failure names
 * its case. The grid model keeps a trailing empty line. Committing at its new-line row adds a row,
 * while committing at an existing row replaces that line.
 */
#include "stock_movements/TransferLineEntry.h"
#include "stock_movements/TransferLinesModel.h"
#include "support/Decimals.h"
#include "support/LineFindingsCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace stock_movements;
using test_support::dec;

// Quantity and cost go through dec, so the line holds exact decimals rather than doubles.
TransferLine lineOf(const char* item, const char* quantity, const char* cost) {
    return {.itemID = item, .description = "AN ITEM", .quantity = dec(quantity), .unitCost = dec(cost)};
}

// What OK finds, in its order, for one line of a grid that holds item 10001 already: the first
// refusal ends the list; the stock question comes only for a line being added.
TEST(TransferLineEntry, ChecksOfOK) {
    TransferLinesModel lines;
    lines.commitLine(0, lineOf("10001", "5", "2.5"));
    // The one committed line plus the trailing empty line.
    ASSERT_EQ(lines.rowCount(), 2);

    struct Case {
        const char* name;
        TransferCheckInput input;
        // An empty list means OK raises nothing for this entry.
        QStringList found;  // message, title
        TransferField focus = TransferField::ItemCode;
        bool question = false;
    };
    // The cost defaults to 2.5, so each case differs only in the field it tests.
    const auto entry = [](const char* item, const char* quantity, std::optional<inv::Decimal> cost = dec("2.5")) {
        return TransferEntry{.itemID = item, .quantity = quantity, .unitCost = cost};
    };
    // With 100 on hand, 101 asks the stock question and 100 passes. The boundary is strict excess.
    const TransferItemFacts stock{.onHand = dec("100"), .packing = 10};
    // Row 0 already holds 10001, so " 10001 " on a new row is refused once trimmed. Editing 10001
    // on row 0 itself is not a duplicate.
    const Case cases[] = {
        {"a second line of the item", {.entry = entry(" 10001 ", "1"), .facts = stock, .row = 1, .newLine = true},
         {"Item is already entered.  Please select another item!", "MESSAGE"}},
        {"the same item changed on its own line", {.entry = entry("10001", "7"), .facts = stock, .row = 0}, {}},
        {"a quantity that is no number", {.entry = entry("10002", "7x"), .facts = stock, .row = 1, .newLine = true},
         {"Invalid quantity...", "MESSAGE"}, TransferField::Quantity},
        {"no quantity", {.entry = entry("10002", "0"), .facts = stock, .row = 1, .newLine = true},
         {"Please enter a value for Quantity.", "MESSAGE"}, TransferField::Quantity},
        {"no code", {.entry = entry(" ", "3"), .facts = stock, .row = 1, .newLine = true},
         {"Invalid product code...", "MESSAGE"}},
        {"a cost that could not be worked out",
         {.entry = entry("10002", "3", std::nullopt), .facts = stock, .row = 1, .newLine = true},
         {"Invalid unit cost...", "MESSAGE"}, TransferField::UnitCost},
        {"a negative cost", {.entry = entry("10002", "3", dec("-1")), .facts = stock, .row = 1, .newLine = true},
         {"Invalid unit cost...", "MESSAGE"}, TransferField::UnitCost},
        {"a correction above the issued quantity",
         {.entry = entry("10002", "-5"), .facts = {.issued = dec("4")}, .row = 1, .newLine = true, .correction = true},
         {"Correction exceeds actual issued quantity!", "HEY!"}, TransferField::Quantity},
        {"a correction within it, negative", 
         {.entry = entry("10002", "-4"), .facts = {.issued = dec("4")}, .row = 1, .newLine = true, .correction = true},
         {"Quantity must not be lesser than zero.", "MESSAGE!"}, TransferField::Quantity},
        {"more than the source holds",
         {.entry = entry("10002", "101"), .facts = stock, .row = 1, .newLine = true},
         {"Quantity is greater than current stock.  Do you want to continue?", ""}, TransferField::Quantity, true},
        {"as much as the source holds", {.entry = entry("10002", "100"), .facts = stock, .row = 1, .newLine = true}, {}},
        {"tagged for conversion without packing",
         {.entry = {.itemID = "10002", .quantity = "1", .unitCost = dec("2"), .convert = true},
          .facts = {.onHand = dec("5")}, .row = 1, .newLine = true},
         {"Item 10002 has no packing, so it cannot be converted into pieces.", "MESSAGE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares what transferLineFindings returns with the case's message, title, focus field
        // and question flag.
        test_support::expectOneFinding(transferLineFindings(c.input, lines), c.found, c.focus, c.question);
    }
}

// The frame's figures and the line OK writes; the grid keeps one empty line at the end.
TEST(TransferLineEntry, FiguresAndTheCommittedLine) {
    // Worked cases: 3 × 2.5 gives a total of 7.5 and 3 × 12 gives 36 pieces. "3x" still gives 36
    // pieces but a total of 0. A missing cost zeroes only the total, and an empty quantity zeroes
    // both.
    const struct {
        const char* quantity;
        std::optional<inv::Decimal> cost;
        int packing;
        const char* total;
        const char* pieces;
    } cases[] = {
        {"3", dec("2.5"), 12, "7.5", "36"}, {"3x", dec("2.5"), 12, "0", "36"},  // not a number: no total
        {"4", std::nullopt, 10, "0", "40"}, {"", dec("9"), 10, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        const TransferEntry entry{.itemID = "10001", .quantity = c.quantity, .unitCost = c.cost};
        EXPECT_EQ(entryTotal(entry), dec(c.total));
        EXPECT_EQ(piecesOf(c.packing, entry.quantity), dec(c.pieces));
    }

    // The item code arrives padded and the quantity arrives as text; committing trims the code and
    // parses the quantity.
    const TransferLine line = committedTransferLine({.itemID = " 10001 ", .description = "PARACETAMOL", .quantity = "12",
                                                     .unitCost = dec("1.23456"), .forRetail = false, .ads = true,
                                                     .expiry = QDate(2026, 1, 31), .convert = true});
    EXPECT_EQ(line.itemID, "10001");
    EXPECT_EQ(line.quantity, dec("12"));
    EXPECT_EQ(line.unitCost, dec("1.23456"));  // kept exactly, shown at four places
    // 12 × 1.23456 = 14.81472, with no rounding to the four places that are shown.
    EXPECT_EQ(line.total(), dec("14.81472"));

    TransferLinesModel lines;
    lines.commitLine(lines.newLineRow(), line);
    lines.commitLine(lines.newLineRow(), lineOf("10002", "2", "1000"));
    // Row 0 is replaced, so the grand total is 1 × 2 + 2 × 1000 = 2002.
    lines.commitLine(0, lineOf("10001", "1", "2"));  // a line changed: no line added
    ASSERT_EQ(lines.rowCount(), 3);
    EXPECT_TRUE(lines.line(2).isEmpty());
    EXPECT_EQ(lines.grandTotal(), dec("2002"));
    // The text form adds thousands separators and four decimal places.
    EXPECT_EQ(totalCostText(lines.grandTotal()), "2,002.0000");
    EXPECT_EQ(lines.index(1, TransferLinesModel::UnitCost).data().toString(), "1000.0000");
    // The trailing empty line shows blank cells.
    EXPECT_EQ(lines.index(2, TransferLinesModel::Retail).data().toString(), "");
    // The trailing empty line is not counted among the entered lines.
    EXPECT_EQ(lines.enteredLines().size(), 2u);
}

}  // namespace
