/*
 * Drives the lookup windows for suppliers, terms, units, group types, reasons and items over the
 * fixture's data. run() sends item searches to RunItemLookup and every other type to RunLookup.
 * The tests check four things: a single match is taken without a window, the window lists and
 * picks rows, it answers the keyboard, and it survives a failing search. The last test checks that
 * prefix searches use a name index on both backends. In the window, cmdOptions_0 cancels and
 * cmdOptions_1 selects the current row.
 */
#include "LookupFixture.h"
#include "WindowDriving.h"

#include "business/Lookups.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/lookup/LookupProtocol.h"
#include "shell/lookup/LookupSearch.h"
#include "shell/lookup/modLookup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

namespace {

using lookup_test::cell;
using lookup_test::press;
using lookup_test::rows;
using lookup_test::type;

// Item lookups run as lookup type 0 here, at a location when one is named.
constexpr int kItems = 0;

// An empty location means none; a null code means the search must show the window.
struct Search {
    int type;
    const char* location;
    const char* text;
    const char* code;  // the code taken at once; null: the window is shown
};

// Item searches pass the text, no location name and the location code.
QString run(const Search& s) {
    return s.type == kItems ? shell::RunItemLookup(QString::fromUtf8(s.text), QString(), QString::fromLatin1(s.location))
                            : shell::RunLookup(s.type, QString::fromUtf8(s.text));
}

class LookupWindows : public lookup_test::LookupFixture {
protected:
    QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }
    QTableView* grid(QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("grdLookup")); }
    QLineEdit* searchBox(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
};

// Every lookup list: one matching row is taken without showing the window; several rows show
// it, and cancelling leaves the lookup result empty. Numbers match codes, other texts the start
// of names in any case, with %, _ and apostrophes matching themselves.
TEST_P(LookupWindows, OneMatchIsTakenAtOnceAndCancelLeavesNothing) {
    // Examples: "12" takes code 12, not names starting with 12. "A_B" skips AXB TRADING. "ab"
    // lists three suppliers because ABANDONED CO is inactive. PIECE's null status counts as
    // active. A reason's code is its text. At location 1, "para" leaves only 100, because 101 is
    // status 1 there.
    const Search searches[] = {
        {business::LookupSupplier, "", "zuel", "3"},
        {business::LookupSupplier, "", "12", "12"},
        {business::LookupSupplier, "", " 3 ", "3"},
        {business::LookupSupplier, "", "A_B", "6"},
        {business::LookupSupplier, "", "100%", "12"},
        {business::LookupSupplier, "", "o'neil", "5"},
        {business::LookupSupplier, "", "ab", nullptr},
        {business::LookupTerms, "", "cod", "14"},
        {business::LookupTerms, "", "12", "12"},
        {business::LookupTerms, "", "net", nullptr},
        {business::LookupUnitOfMeasure, "", "pie", "3"},
        {business::LookupUnitOfMeasure, "", "1", "1"},
        {business::LookupUnitOfMeasure, "", "bo", nullptr},
        {business::LookupGroupType, "", "antib", "1"},
        {business::LookupGroupType, "", "2", "2"},
        {business::LookupGroupType, "", "an", nullptr},
        {business::LookupReason, "", "fl", "FLOOD RELIEF"},
        {business::LookupReason, "", "", nullptr},
        {kItems, "", "amox", "102"},
        {kItems, "", "100", "100"},
        {kItems, "", "ab12", "104"},
        {kItems, "", "50%", "105"},
        {kItems, "", "para", nullptr},
        {kItems, "1", "para", "100"},
        {kItems, "1", "", nullptr},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(QStringLiteral("type %1 location '%2' text '%3'").arg(s.type).arg(s.location, s.text).toStdString());
        // Each run must overwrite the stale value, even a cancelled one that leaves an empty
        // result.
        shell::gLookupCode = QStringLiteral("stale");
        ui::ModalScript script([this](QWidget* w) { button(w, "cmdOptions_0")->click(); });
        const QString chosen = run(s);
        if (s.code) {
            // A shown count of 0 proves the single match was taken without opening the window.
            EXPECT_EQ(script.shownCount(), 0);
            EXPECT_EQ(chosen, QString::fromLatin1(s.code));
        } else {
            EXPECT_EQ(script.shownCount(), 1);
            EXPECT_EQ(chosen, QString());
        }
        EXPECT_EQ(shell::gLookupCode, chosen);
    }
}

// "abc" lists ABC PHARMA and abcd lowercase in name order; selecting the second row returns 8.
TEST_P(LookupWindows, ListsActiveRowsInNameOrderAndPicksTheCode) {
    QStringList shown;
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Supplier"));
        QTableView* g = grid(w);
        for (int row = 0; row < rows(g); ++row)
            shown << cell(g, row, 0);
        g->setCurrentIndex(g->model()->index(1, 0));
        button(w, "cmdOptions_1")->click();
    });
    EXPECT_EQ(shell::RunLookup(business::LookupSupplier, QStringLiteral("abc")), QStringLiteral("8"));
    EXPECT_EQ(shown, (QStringList{"ABC PHARMA", "abcd lowercase"}));
}

// At location 1, only 100 and 102 are active both there and in the master; 102's null stock status
// counts as active. They come in name order: AMOXICILLIN, then PARACETAMOL. Item 101 is status 1
// at the location, and 103 is status 1 in the master.
TEST_P(LookupWindows, ItemLookupAtALocationListsItemsActiveThereAndInTheMaster) {
    QStringList codes;
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Product Search"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtLocation"))->text(), QStringLiteral("PHARMACY"));
        QTableView* g = grid(w);
        for (int row = 0; row < rows(g); ++row)
            codes << cell(g, row, 0);
        EXPECT_EQ(g->model()->columnCount(), 10);
        EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Product Name"));
        // A list of everything waits for the user's choice.
        EXPECT_FALSE(g->currentIndex().isValid());
        g->setCurrentIndex(g->model()->index(0, 0));
        button(w, "cmdOptions_1")->click();
    });
    EXPECT_EQ(shell::RunItemLookup(QString(), QStringLiteral("PHARMACY"), QStringLiteral("1")), QStringLiteral("102"));
    EXPECT_EQ(codes, (QStringList{"102", "100"}));
}

// "nothing like it" finds no terms, so the window opens with Select and the grid disabled.
// Searching NET lists NET 30 and NET 60, and Select returns 12.
TEST_P(LookupWindows, SearchWithoutRowsDisablesSelectUntilASearchFindsRows) {
    ui::ModalScript script([&](QWidget* w) {
        QPushButton* select = button(w, "cmdOptions_1");
        EXPECT_FALSE(select->isEnabled());
        EXPECT_FALSE(grid(w)->isEnabled());
        EXPECT_EQ(grid(w)->model()->columnCount(), 2);  // the empty result keeps its columns
        searchBox(w)->setText(QStringLiteral("NET"));
        button(w, "cmdSearch")->click();
        EXPECT_TRUE(select->isEnabled());
        EXPECT_EQ(rows(grid(w)), 2);
        select->click();
    });
    EXPECT_EQ(shell::RunLookup(business::LookupTerms, QStringLiteral("nothing like it")), QStringLiteral("12"));
}

// The first script types NET and searches, then shows that a letter typed in the grid restarts the
// search text. It also shows that Backspace in the grid trims the search box. The grid still holds
// the NET rows, so Down reaches NET 60 and Return gives 13.
TEST_P(LookupWindows, KeyboardSearchesMovesPicksAndCancels) {
    ui::ModalScript script([&](QWidget* w) {
        lookup_test::activate(w);
        QLineEdit* box = searchBox(w);
        QTableView* g = grid(w);
        box->setFocus();
        box->clear();
        type(box, QStringLiteral("net"));
        EXPECT_EQ(box->text(), QStringLiteral("NET"));  // typed as capitals
        press(box, Qt::Key_Return);                       // Enter searches
        EXPECT_EQ(rows(g), 2);
        EXPECT_TRUE(g->hasFocus());
        press(g, Qt::Key_Z, QStringLiteral("z"));  // a letter starts a new search text
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("Z"));
        box->setText(QStringLiteral("NET 6 "));
        press(box, Qt::Key_Down);  // Down goes to the grid
        EXPECT_TRUE(g->hasFocus());
        press(g, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QStringLiteral("NET "));
        press(g, Qt::Key_Down);
        press(g, Qt::Key_Return);  // Enter picks the current row
    });
    EXPECT_EQ(shell::RunLookup(business::LookupTerms, QStringLiteral("x")), QStringLiteral("13"));

    // "net" has two matches, so the window shows once, and Escape from the grid returns an empty
    // code.
    ui::ModalScript escape([&](QWidget* w) {
        lookup_test::activate(w);
        press(grid(w), Qt::Key_Escape);
    });
    EXPECT_EQ(shell::RunLookup(business::LookupTerms, QStringLiteral("net")), QString());
    EXPECT_EQ(escape.shownCount(), 1);
}

// With type 5, the window shows with an empty title and one message is shown, and cancelling still
// works.
TEST_P(LookupWindows, AFailingSearchIsShownAndTheWindowStaysUsable) {
    ui::MessageScript messages;
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString());
        button(w, "cmdOptions_0")->click();
    });
    EXPECT_EQ(shell::RunLookup(5, QStringLiteral("a")), QString());
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The prefix search is an index range on both backends, not a scan of the table.
TEST_P(LookupWindows, PrefixSearchUsesTheNameIndex) {
    const shell::LookupStatement item = shell::ItemLookupStatement(QStringLiteral("para"), QString());
    const shell::LookupStatement supplier = shell::CodeLookupStatement(business::LookupSupplier, QStringLiteral("ab"));
    const bool sqlite = GetParam() == db::Backend::SQLite;
    if (!sqlite)
        db().executeScript(QStringLiteral("SET enable_seqscan = off"));
    for (const auto& [statement, index] : {std::pair{item, "ixinvmasternameprefix"},
                                           std::pair{supplier, "ixinvsuppliernameprefix"}}) {
        // PostgreSQL cannot prepare EXPLAIN: the test's own constants go in as literals there.
        QString sql = statement.sql;
        for (const QVariant& value : statement.params)
            if (!sqlite)
                sql.replace(sql.indexOf('?'), 1, '\'' + value.toString() + '\'');
        const db::Recordset plan = db().open(
            (sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql,
            sqlite ? statement.params : db::Params());
        QString text;
        for (int row = 0; row < plan.recordCount(); ++row)
            text += plan.valueAt(row, plan.fieldCount() - 1).toString() + '\n';
        EXPECT_TRUE(text.toLower().contains(QLatin1String(index))) << text.toStdString();
    }
}

INVENTORY_INSTANTIATE_BACKENDS(LookupWindows);

}  // namespace
