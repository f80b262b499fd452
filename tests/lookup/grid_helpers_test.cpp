/*
 * Tests helpers used by data-entry grids. FindGridRow looks for a duplicate line, NumericKeyOnly
 * filters key codes for numeric input, and SetGridFocusColors marks the current cell. Barcode
 * lookups run against the fixture's items. The grid tests build a QTableWidget of (code, lot)
 * lines and need no database. The barcode tests run on each backend.
 */
#include "LookupFixture.h"

#include "platform/ui/MessageBox.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/GridHelpers.h"

#include <QTableWidget>

namespace {

// A grid of lines (code, lot) under its header row.
std::unique_ptr<QTableWidget> grid(const QList<QStringList>& lines) {
    // Each line must hold at least two strings, one for each column.
    auto table = std::make_unique<QTableWidget>(int(lines.size()), 2);
    for (int row = 0; row < lines.size(); ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(lines[row][column]));
    return table;
}

TEST(FindGridRow, DuplicatesOutsideTheCurrentLine) {
    auto table = grid({{"100", "LOT-A"}, {" 100 ", "LOT-B"}, {"abc", ""}});
    // The case comments count grid rows from 1, so table row 0 is grid row 1 and startRow 3 begins
    // at the abc line.
    table->setCurrentCell(0, 0);  // grid row 1
    struct Case {
        const char* key;
        const char* second;
        int startRow;
        bool found;
    };
    // Keys and second values are compared after trimming but with case, and the current line is
    // skipped. For example " abc" matches abc, while ABC does not.
    const Case cases[] = {
        {"100", "", 1, true},          // row 2 holds it, blanks aside
        {"100", "LOT-A", 1, false},    // only the current line has that lot
        {"100", " LOT-B ", 1, true},   // same item, the other line's lot
        {"100", "LOT-C", 1, false},    // another lot is no duplicate
        {"ABC", "", 1, false},         // case counts
        {" abc", "", 1, true},
        {"100", "", 3, false},         // from row 3 on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shell::FindGridRow(*table, QString::fromLatin1(c.key), c.startRow, 0,
                                     QString::fromLatin1(c.second), 1),
                  c.found);
    }
    // With the current line moved to the second row, the first line's 100 now counts as a
    // duplicate, while LOT-B sits only on the current line.
    table->setCurrentCell(1, 0);
    EXPECT_TRUE(shell::FindGridRow(*table, QStringLiteral("100"), 1, 0));
    EXPECT_FALSE(shell::FindGridRow(*table, QStringLiteral("100"), 1, 0, QStringLiteral("LOT-B"), 1));
}

TEST(NumericKeyOnly, LetsDigitsPointBackspaceAndTheOldNavigationCodesThrough) {
    // Digits, '.', 8, 33, 34 and 37 to 40 come back unchanged; every other code below 128 becomes
    // 0.
    for (int code = 0; code < 128; ++code) {
        const bool passes = (code >= '0' && code <= '9') || code == '.' || code == 8 || code == 33 ||
                            code == 34 || (code >= 37 && code <= 40);
        EXPECT_EQ(shell::NumericKeyOnly(code), passes ? code : 0) << code;
    }
}

TEST(SetGridFocusColors, MarksTheCurrentCellOnlyWhileInUse) {
    auto table = grid({{"1", "A"}});
    // Colours are read before the call so the results can be compared with them.
    const QColor tooltip = table->palette().color(QPalette::ToolTipBase);
    const QColor base = table->palette().color(QPalette::Base);
    shell::SetGridFocusColors(*table, true);
    EXPECT_EQ(table->palette().color(QPalette::Active, QPalette::Highlight), tooltip);
    EXPECT_EQ(table->palette().color(QPalette::HighlightedText), table->palette().color(QPalette::Text));
    shell::SetGridFocusColors(*table, false);
    EXPECT_EQ(table->palette().color(QPalette::Inactive, QPalette::Highlight), base);

    // A grid with no rows keeps its palette unchanged.
    auto empty = grid({});
    const QPalette before = empty->palette();
    shell::SetGridFocusColors(*empty, true);
    EXPECT_EQ(empty->palette(), before);
}

class Barcodes : public lookup_test::LookupFixture {};

// A known barcode becomes its item code. Any other text, including an item code or one with a
// quote and %, comes back as given, and empty stays empty.
TEST_P(Barcodes, ABarcodeBecomesItsItemCode) {
    EXPECT_EQ(shell::GetItemIDByBarcode(QStringLiteral("4800001")), QStringLiteral("100"));
    EXPECT_EQ(shell::GetItemIDByBarcode(QStringLiteral("102")), QStringLiteral("102"));
    EXPECT_EQ(shell::GetItemIDByBarcode(QString()), QString());
    EXPECT_EQ(shell::GetItemIDByBarcode(QStringLiteral("48'00%")), QStringLiteral("48'00%"));
}

TEST_P(Barcodes, ABarcodeOfAnotherItemIsReported) {
    ui::MessageScript messages;
    // An item's own barcode, an unused code and an empty code all pass without a message.
    EXPECT_FALSE(shell::IsBarcodeAssigned(QStringLiteral("4800001"), QStringLiteral("100")));
    EXPECT_FALSE(shell::IsBarcodeAssigned(QStringLiteral("NEW'CODE"), QStringLiteral("100")));
    EXPECT_FALSE(shell::IsBarcodeAssigned(QString(), QStringLiteral("100")));
    EXPECT_TRUE(messages.shown().empty());
    // Two items share 4800002: the first one returned (101) is looked at.
    EXPECT_TRUE(shell::IsBarcodeAssigned(QStringLiteral("4800002"), QStringLiteral("104")));
    // Item 101 is the one returned, so checking 101 against its own barcode passes and adds no
    // second message.
    EXPECT_FALSE(shell::IsBarcodeAssigned(QStringLiteral("4800002"), QStringLiteral("101")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Barcode already assigned to (101) PARACETAMOL 250MG SYRUP."));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Information);
}

INVENTORY_INSTANTIATE_BACKENDS(Barcodes);

}  // namespace
