#include "BuildFileFixture.h"

#include "reference_tables/CodeTableWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>

using namespace reference_tables_test;
using reference_tables::frmBuildCategory;
using W = shell::BuildFileWindow;

namespace {

// The frame's list and edit behaviour, seen on the category window.
class BuildFileFrame : public BuildFileTest {
protected:
    void addCategories() {
        const QVariant null;
        for (const auto& row : std::vector<db::Params>{{"1", "ANALGESICS", "A"},
                                                       {"2", "ANTIBIOTICS", null},
                                                       {"10", "ANTACIDS", "A"},
                                                       {"3", "VITAMINS", "I"},
                                                       {"4", "A_B MIX", "A"},
                                                       {"5", "AXB MIX", "A"},
                                                       {"6", "O'NEIL REMEDIES", "A"},
                                                       {"7", "OLD STOCK", "I"}})
            db().execute("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES (?, ?, ?)", row);
    }
    QString stored(const QString& code, const char* column = "Category") {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvCategory WHERE CategoryID = ?").arg(column), {code})
            .toString();
    }
};

TEST_P(BuildFileFrame, ListSearchSortAndInactiveFilter) {
    addCategories();
    auto w = open<frmBuildCategory>();
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::ListTab);
    EXPECT_TRUE(w->optSorting[1]->isChecked());
    QStringList descriptions = column(*w, 1);
    descriptions.sort();  // how punctuation sorts is the server's collation
    EXPECT_EQ(descriptions, QStringList({"ANALGESICS", "ANTACIDS", "ANTIBIOTICS", "AXB MIX", "A_B MIX",
                                         "O'NEIL REMEDIES"}));
    EXPECT_EQ(column(*w, 2), QStringList(6, "Active"));  // a null status counts as active
    EXPECT_EQ(w->grdListing->model()->headerData(1, Qt::Horizontal).toString(), "Description");

    // By code: the codes are text, so 10 comes between 1 and 2.
    w->optSorting[0]->click();
    EXPECT_EQ(column(*w), QStringList({"1", "10", "2", "4", "5", "6"}));

    // The inactive box lists only the inactive rows, and clearing it only the others.
    w->chkActive->click();
    EXPECT_EQ(column(*w), QStringList({"3", "7"}));
    w->chkActive->click();
    EXPECT_EQ(column(*w).size(), 6);

    // The search text narrows by the beginning of the description, in any case; wildcards and
    // apostrophes match themselves. It serves one load: a sort click lists everything again.
    const struct {
        const char* text;
        QStringList codes;
    } searches[] = {
        {"an", {"1", "10", "2"}},  // by description
        {" ANT ", {"10", "2"}},
        {"a_b", {"4"}},
        {"a%", {}},
        {"o'neil", {"6"}},
        {"", {"1", "10", "2", "4", "5", "6"}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.text);
        search(*w, QString::fromLatin1(s.text));
        EXPECT_EQ(column(*w), s.codes);
        EXPECT_EQ(w->grdListing->isEnabled(), !s.codes.isEmpty());
        // Found or not, the list keeps its headings.
        EXPECT_EQ(w->grdListing->model()->headerData(1, Qt::Horizontal).toString(), "Description");
        EXPECT_TRUE(w->grdListing->horizontalHeader()->isVisible());
    }
    search(*w, "an");
    ASSERT_EQ(column(*w).size(), 3);
    EXPECT_TRUE(w->grdListing->hasFocus());  // the code tables move on to the grid
    w->optSorting[0]->click();
    EXPECT_EQ(column(*w).size(), 6);
    EXPECT_EQ(w->txtSearch->text(), "an");

    // Type-ahead: a letter or digit typed in the grid starts a new search text.
    w->grdListing->setFocus();
    lookup_test::press(w->grdListing, Qt::Key_V, "v");
    EXPECT_EQ(w->txtSearch->text(), "V");
    EXPECT_TRUE(w->txtSearch->hasFocus());
    EXPECT_EQ(w->txtSearch->cursorPosition(), 1);
    w->grdListing->setFocus();
    lookup_test::press(w->grdListing, Qt::Key_Minus, "-");
    EXPECT_EQ(w->txtSearch->text(), "V");
}

TEST_P(BuildFileFrame, NewEditCancelAndSave) {
    ui::MessageScript messages;
    auto w = open<frmBuildCategory>();

    // An empty table: the grid, Edit, Refresh and the edit tab's heading are disabled.
    EXPECT_EQ(column(*w).size(), 0);
    EXPECT_FALSE(w->grdListing->isEnabled());
    EXPECT_FALSE(w->cmdOptions[W::Edit]->isEnabled());
    EXPECT_FALSE(w->cmdOptions[W::Refresh]->isEnabled());
    EXPECT_FALSE(w->tabBuildFile->isTabEnabled(W::EditTab));
    EXPECT_TRUE(w->cmdOptions[W::New]->isEnabled());
    EXPECT_TRUE(w->cmdOptions[W::Close]->isEnabled());

    // New: an empty record; the edit tab's settings; the first row saved gets code 1.
    click(*w, W::New);
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_EQ(w->txtCode->text(), "New");
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    EXPECT_TRUE(w->txtDescription->hasFocus());
    EXPECT_FALSE(w->cmdOptions[W::New]->isEnabled());
    EXPECT_FALSE(w->fraSorting->isEnabled());
    EXPECT_FALSE(w->chkActive->isEnabled());
    lookup_test::type(w->txtDescription, " o'brien's ");  // capitals, no apostrophes
    EXPECT_EQ(w->txtDescription->text(), " OBRIENS ");
    lookup_test::press(w->txtDescription, Qt::Key_Return);  // Enter moves on as Tab does
    EXPECT_FALSE(w->txtDescription->hasFocus());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCategory").toInt(), 0);
    w->cmdSave->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored("1"), " OBRIENS ");  // stored as typed
    EXPECT_EQ(stored("1", "Active"), "A");
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::ListTab);
    EXPECT_EQ(column(*w), QStringList({"1"}));
    EXPECT_TRUE(w->tabBuildFile->isTabEnabled(W::EditTab));

    // A description of blanks only is refused; the edit tab keeps the entries.
    click(*w, W::New);
    retype(w->txtDescription, "   ");
    w->cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList({"Invalid Description..."}));
    EXPECT_EQ(messages.shown().back().icon, ui::Icon::Critical);
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCategory").toInt(), 1);
    messages.clear();

    // Cancel returns to the list without saving.
    w->cmdCancel->click();
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::ListTab);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCategory").toInt(), 1);

    // Edit: the row's fields; a change of status moves it to the inactive list.
    db().execute("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES ('2', 'SYRUPS', NULL)");
    click(*w, W::Refresh);
    edit(*w, "2");
    EXPECT_EQ(w->txtCode->text(), "2");
    EXPECT_EQ(w->txtDescription->text(), "SYRUPS");
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    retype(w->txtDescription, "syrups and elixirs");
    w->optStatus[1]->click();
    w->cmdSave->click();
    EXPECT_EQ(stored("2"), "SYRUPS AND ELIXIRS");
    EXPECT_EQ(stored("2", "Active"), "I");
    EXPECT_EQ(column(*w), QStringList({"1"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCategory").toInt(), 2);

    // Enter in the grid, and a double-click, open the current row; a row deleted meanwhile
    // is reported and the boxes keep what they showed.
    w->chkActive->click();
    w->grdListing->setFocus();
    lookup_test::press(w->grdListing, Qt::Key_Return);
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_EQ(w->txtCode->text(), "2");
    w->cmdCancel->click();
    db().execute("DELETE FROM tbInvCategory WHERE CategoryID = '2'");
    emit w->grdListing->doubleClicked(w->grdListing->currentIndex());
    EXPECT_EQ(messages.texts(), QStringList({"Error Loading Record..."}));
    EXPECT_EQ(w->txtCode->text(), "2");
    EXPECT_EQ(w->txtDescription->text(), "SYRUPS AND ELIXIRS");
}

// A text key stored with a leading zero opens, and saves back under itself.
TEST_P(BuildFileFrame, TextKeyWithLeadingZeroRoundTrips) {
    ui::MessageScript messages;
    db().execute("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES ('07', 'DRESSINGS', 'A')");
    db().execute("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES ('7', 'SEVEN', 'A')");
    auto w = open<frmBuildCategory>();
    edit(*w, "07");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(w->txtCode->text(), "07");
    EXPECT_EQ(w->txtDescription->text(), "DRESSINGS");
    retype(w->txtDescription, "wound dressings");
    w->cmdSave->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(db().scalar("SELECT Category FROM tbInvCategory WHERE CategoryID = '07'").toString(),
              "WOUND DRESSINGS");
    EXPECT_EQ(db().scalar("SELECT Category FROM tbInvCategory WHERE CategoryID = '7'").toString(), "SEVEN");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCategory").toInt(), 2);
}

// A failing list load is shown; the pointer comes back and the window stays usable.
TEST_P(BuildFileFrame, AFailedActionIsShownAndTheWindowGoesOn) {
    addCategories();
    auto w = open<frmBuildCategory>();
    ui::MessageScript messages;
    w->setActiveConnection(nullptr);
    click(*w, W::Refresh);
    EXPECT_EQ(messages.texts(), QStringList({"The window has no database connection."}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(column(*w).size(), 6);  // the grid as it was
    w->setActiveConnection(&signedOn());
    click(*w, W::Refresh);
    EXPECT_EQ(column(*w).size(), 6);
    EXPECT_EQ(messages.shown().size(), 1u);
}

INVENTORY_INSTANTIATE_BACKENDS(BuildFileFrame);

}  // namespace
