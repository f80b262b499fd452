/*
 * Drives the user-rights window against each database backend and checks what it shows and what it
 * writes. Each test picks a user through the list or the search box, then ticks boxes and presses
 * buttons as a user would. It then compares the stored rights, the audit texts and the shown
 * messages with what it expects. Ticking a box or pressing a save button writes at once, so each
 * check of the store comes straight after the action that should cause the write.
 */
#include "SettingsFixture.h"
#include "lookup/WindowDriving.h"
#include "platform/ui/MessageBox.h"
#include "database/procedures/UserRightColumns.h"
#include "settings/UserRightsStore.h"
#include "settings/frmUserSettings.h"
#include "support/WindowDriving.h"
#include "support/WindowReadability.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using settings::frmUserSettings;
namespace right = settings::right;

// The helpers act on the window's widgets directly, so each test reads as its user's steps; the
// tests rely on users ADMIN, 00123 and 00200 and three locations being in the data.
class UserSettingsWindowTest : public settings_test::SettingsFixture {
protected:
    // Makes the user at a row of the list the current one, as a click on the list does.
    static void choose(frmUserSettings& window, const QString& code) {
        // Compares the code with column 0 of each row in turn and stops at the first match;
        // setting the current index, not a mouse click, is enough to load that user's rights.
        QAbstractItemModel* model = window.flexMSH->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == code) {
                window.flexMSH->setCurrentIndex(model->index(row, 0));
                return;
            }
        // FAIL returns from this helper only, so the calling test goes on with the previous user
        // still current and its later checks fail too.
        FAIL() << "no row for " << code.toStdString();
    }
    static void search(frmUserSettings& window, const QString& text) {
        // Setting the text alone does not search; the Return key pressed in the box starts it.
        window.txtSearch->setText(text);
        lookup_test::press(window.txtSearch, Qt::Key_Return);
    }
    // Reads only column 0 of the top-level items, in the tree's own order, so an expected list
    // must be given in the order the window shows it.
    static QStringList entries(const QTreeWidget* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(0);
        return names;
    }
    // Ticks every top-level item with that name; a name not in the list ticks nothing and raises
    // no failure.
    static void tick(QTreeWidget* list, const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name)
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

// Three users are viewed one after another; the rights snapshot taken before the window opens must
// match at the end, with no audit text and no message.
TEST_P(UserSettingsWindowTest, ViewingUsersInTurnShowsTheirStoredRightsAndWritesNothing) {
    const QStringList before = rightsSnapshot();
    ui::MessageScript messages;
    frmUserSettings window;
    window.show();
    EXPECT_EQ(window.sstab->currentIndex(), 0);
    EXPECT_EQ(window.selectedEmployee(), QStringLiteral("ADMIN"));  // the first by name
    EXPECT_TRUE(window.chkMaster->isChecked());
    EXPECT_TRUE(window.chkRIVDelete->isChecked() && window.chkRIVDelete->isEnabled());
    EXPECT_EQ(entries(window.lvAdded), (QStringList{"PHARMACY", "WAREHOUSE B"}));

    choose(window, QStringLiteral("00200"));
    EXPECT_TRUE(window.chkPU->isChecked());
    EXPECT_TRUE(window.chkMaster->isChecked());
    EXPECT_TRUE(window.chkAC->isChecked() && window.chkAC->isEnabled());
    EXPECT_FALSE(window.chkMasterLC->isChecked());
    // A right stored under an unticked heading is shown as stored, and cannot be changed alone.
    EXPECT_FALSE(window.chkLocation->isChecked());
    EXPECT_TRUE(window.chkLocationIPM->isChecked());
    // Checked but disabled: IPM's heading is unticked for this user, so the right is shown as
    // stored but cannot be changed on its own.
    EXPECT_FALSE(window.chkLocationIPM->isEnabled());
    EXPECT_FALSE(window.chkPODelete->isEnabled());
    EXPECT_EQ(window.txtPrefixPO->text(), QStringLiteral("R"));
    EXPECT_TRUE(window.chkReports[0]->isChecked());
    EXPECT_FALSE(window.chkReports[1]->isChecked());
    EXPECT_EQ(entries(window.lvAdded), QStringList{"PHARMACY"});
    EXPECT_EQ(entries(window.lvLocations), (QStringList{"CENTRAL SUPPLY", "WAREHOUSE B"}));

    choose(window, QStringLiteral("00123"));  // added today: nothing at all
    // Goes through every menu right from code 1 to kMenuRightCount by menuRightBox, so a right
    // added to the count is checked without changing the test.
    for (int code = 1; code <= settings::kMenuRightCount; ++code)
        EXPECT_FALSE(window.menuRightBox(code)->isChecked()) << code;
    for (int code : {right::MasterIPM, right::MasterAC, right::LocationOPP, right::PODelete, right::RIVDelete})
        EXPECT_FALSE(window.menuRightBox(code)->isEnabled()) << code;
    EXPECT_TRUE(window.chkPU->isEnabled());
    EXPECT_EQ(window.txtPrefixPO->text(), QString());
    EXPECT_TRUE(entries(window.lvAdded).isEmpty());

    lookup_test::press(window.flexMSH, Qt::Key_Up);  // back by keys
    // The search must land on 00200 again and show its PU right ticked, so a search reloads the
    // found user's rights as a click does.
    search(window, QStringLiteral("rey"));
    EXPECT_EQ(window.selectedEmployee(), QStringLiteral("00200"));
    EXPECT_TRUE(window.chkPU->isChecked());

    // Compared only after every change of user, so a write caused merely by loading a user's
    // rights would show up here.
    EXPECT_EQ(rightsSnapshot(), before);
    EXPECT_TRUE(auditTexts().isEmpty());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
}

// A search with no match empties the list but keeps its headers, leaves no user current and
// disables every editing control, so clicks then write nothing.
TEST_P(UserSettingsWindowTest, ASearchThatFindsNobodyLeavesNothingToEdit) {
    const QStringList before = rightsSnapshot();
    frmUserSettings window;
    window.show();
    search(window, QStringLiteral("NOBODY"));
    EXPECT_EQ(window.flexMSH->model()->rowCount(), 0);
    // The header is read from a model with zero rows: the column titles must survive an empty
    // result.
    EXPECT_EQ(window.flexMSH->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Employee #"));
    EXPECT_EQ(window.selectedEmployee(), QString());
    EXPECT_FALSE(window.chkMaster->isChecked());  // not the user shown before
    for (QWidget* control : std::initializer_list<QWidget*>{window.chkPU, window.chkMaster, window.cmdAdd,
                                                            window.cmdRemove, window.txtPrefixPO,
                                                            window.cmdSaveRepSet, window.chkReports[0]})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // QAbstractButton::click does nothing on a disabled button, so these clicks confirm the
    // controls stay disabled and no write follows.
    window.chkPU->click();
    window.cmdSaveRepSet->click();
    EXPECT_EQ(rightsSnapshot(), before);
    EXPECT_TRUE(auditTexts().isEmpty());
}

// Each box writes its own right as soon as it is clicked, with one audit text per write; unticking
// a heading also clears and disables the rights under it.
TEST_P(UserSettingsWindowTest, TickingWritesAtOnceAndAHeadingTakesItsRightsAlong) {
    frmUserSettings window;
    window.show();
    choose(window, QStringLiteral("00123"));
    window.chkMaster->click();
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isMaster")), 1);
    // ASSERT stops the test here if LC stays disabled, since every click after it assumes that
    // ticking the heading enabled its rights.
    ASSERT_TRUE(window.chkMasterLC->isEnabled());
    window.chkMasterLC->click();
    window.chkAC->click();
    window.chkPOTransaction->click();
    window.chkPODelete->click();
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isMasterAC")), 1);
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isPODelete")), 1);

    window.chkMaster->click();  // untick: its ticked rights go with it, in order
    EXPECT_FALSE(window.chkMasterLC->isChecked() || window.chkMasterLC->isEnabled());
    EXPECT_FALSE(window.chkAC->isChecked() || window.chkAC->isEnabled());
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isMasterLC")), 0);
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isMasterAC")), 0);
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isPODelete")), 1);  // another heading's
    // Ticking the heading again only enables its rights; AC stays unticked, and this tick is the
    // last audit text.
    window.chkMaster->click();
    EXPECT_TRUE(window.chkAC->isEnabled());
    EXPECT_FALSE(window.chkAC->isChecked());

    // Every audit text is this prefix, then the column name, " = " and the new value 1 or 0.
    const QString prefix = QStringLiteral("Change User Right.. Employee# 00123 ");
    // Nine texts: five ticks, the untick of Master followed by LC and AC being cleared, then the
    // tick again; PODelete is never cleared.
    EXPECT_EQ(auditTexts(), (QStringList{prefix + "isMaster = 1", prefix + "isMasterLC = 1", prefix + "isMasterAC = 1",
                                         prefix + "isPOTransaction = 1", prefix + "isPODelete = 1",
                                         prefix + "isMaster = 0", prefix + "isMasterLC = 0",
                                         prefix + "isMasterAC = 0", prefix + "isMaster = 1"}));
}

TEST_P(UserSettingsWindowTest, AWriteThatFailsIsShownAndTheBoxShowsWhatIsStored) {
    frmUserSettings window;
    window.show();
    choose(window, QStringLiteral("00123"));
    db().executeScript(QStringLiteral("DROP TABLE tbInvUserLog"));  // the audit row cannot be written
    // Created after the user is chosen, so the one message expected is that of the click.
    ui::MessageScript messages;
    window.chkPU->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(window.chkPU->isChecked());
    // A count of zero shows that the right's row is not kept when its audit row cannot be written.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserSettings WHERE UserID = '00123'")).toInt(), 0);
}

// The location buttons, the report save and the PO suffix box each write when used; Add or Remove
// with nothing ticked shows a message instead of writing.
TEST_P(UserSettingsWindowTest, LocationsReportRightsAndSuffixAreWrittenByTheirButtonsAndBox) {
    ui::MessageScript messages;
    frmUserSettings window;
    window.show();
    lookup_test::activate(&window);
    choose(window, QStringLiteral("00123"));

    // Pressed with nothing ticked: shows the first expected message and writes nothing.
    window.cmdAdd->click();
    tick(window.lvLocations, QStringLiteral("WAREHOUSE B"));
    tick(window.lvLocations, QStringLiteral("CENTRAL SUPPLY"));
    window.cmdAdd->click();
    // Locations are stored by their codes, not by the names the lists show.
    EXPECT_EQ(assignedLocations(QStringLiteral("00123")), (QStringList{"19", "2"}));
    EXPECT_EQ(entries(window.lvAdded), (QStringList{"CENTRAL SUPPLY", "WAREHOUSE B"}));
    EXPECT_EQ(entries(window.lvLocations), QStringList{"PHARMACY"});
    tick(window.lvAdded, QStringLiteral("CENTRAL SUPPLY"));
    // The first Remove takes away the ticked CENTRAL SUPPLY; the second finds nothing ticked and
    // only shows the refusal, so one location stays stored.
    window.cmdRemove->click();
    window.cmdRemove->click();
    EXPECT_EQ(assignedLocations(QStringLiteral("00123")), QStringList{"19"});

    // Select All followed by Save must store every report right as true, compared against a fully
    // filled ReportRightTicks.
    window.cmdSelectAll->click();
    window.cmdSaveRepSet->click();
    settings::ReportRightTicks all;
    all.fill(true);
    EXPECT_EQ(settings::LoadUserReports(QStringLiteral("00123")), all);
    window.cmdClearAll->click();  // not saved: nothing changes
    // Choosing another user and coming back reloads from the store, which still holds the saved
    // full set, so the unsaved Clear All is gone.
    choose(window, QStringLiteral("00200"));
    choose(window, QStringLiteral("00123"));
    EXPECT_TRUE(window.chkReports[23]->isChecked());

    // The suffix box is on the Restrictions page, which must be the current page for typing and
    // focus changes to reach it.
    window.sstab->setCurrentIndex(1);
    window.txtPrefixPO->setFocus();
    lookup_test::type(window.txtPrefixPO, QStringLiteral("Z"));
    window.txtSearch->setFocus();  // leaving the box stores it
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00123")).poSuffix, QStringLiteral("Z"));
    window.txtPrefixPO->setFocus();
    window.txtPrefixPO->clear();
    window.txtSearch->setFocus();  // an emptied box clears nothing
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00123")).poSuffix, QStringLiteral("Z"));

    // Three messages only: the two refusals and the saved reports; neither the location writes nor
    // the suffix show anything.
    EXPECT_EQ(messages.texts(), (QStringList{"Please select at least one item to add.",
                                             "Please select at least one item to remove.",
                                             "Rights successfully saved!"}));
    for (const ui::ShownMessage& message : messages.shown()) {
        EXPECT_EQ(message.caption, QStringLiteral("MESSAGE"));
        EXPECT_EQ(message.icon, ui::Icon::Information);
    }
    EXPECT_EQ(auditTexts().size(), 5);  // two locations given, one taken, the reports, the suffix
}

// The first save of report rights for a user without a report-rights row writes only the boxes
// its user ticked: a report another administrator gave the user meanwhile, by a first save of
// their own, stays given.
TEST_P(UserSettingsWindowTest, AFirstSaveOfReportRightsKeepsThoseAnotherAdministratorGaveMeanwhile) {
    ui::MessageScript messages;
    frmUserSettings window;
    window.show();
    lookup_test::activate(&window);
    choose(window, QStringLiteral("00123"));
    window.chkReports[4]->setChecked(true);
    // A second connection adds the row after this window loaded the user but before it saves, so
    // the save meets a row it never read and must keep its isStockCard.
    database().openAnother()->execute(
        QStringLiteral("INSERT INTO tbInvUserSettingsReport (UserID, isStockCard) VALUES ('00123', 1)"));
    window.cmdSaveRepSet->click();
    EXPECT_EQ(messages.texts(), QStringList{"Rights successfully saved!"});
    const db::Recordset stored =
        db().open(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = '00123'"));
    // Column 0 must keep the other administrator's 1 and column 4 hold the box ticked here; every
    // other column must read 0.
    for (size_t i = 0; i < database::kReportRightColumns.size(); ++i) {
        const QString column = QString::fromLatin1(database::kReportRightColumns[i]);
        EXPECT_EQ(stored.integer(column), i == 0 || i == 4 ? 1 : 0) << column.toStdString();
    }
}

// Each page with a user's rights on it shows every control whole and inside the window; the
// pages are kept as pictures.
TEST_P(UserSettingsWindowTest, EachPageShowsAUsersRightsWholeAndInside) {
    frmUserSettings window;
    window.show();
    choose(window, QStringLiteral("00200"));
    const char* tabs[] = {"Location", "Restrictions", "Reports"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tabs[tab]);
        window.sstab->setCurrentIndex(tab);
        // Lets the newly shown page lay itself out before it is checked and pictured.
        QApplication::processEvents();
        test_support::expectReachableAndReadable(window);
        test_support::keepPicture(window, QStringLiteral("frmUserSettings_%1").arg(QLatin1String(tabs[tab])));
    }
}

// Runs every TEST_P in this fixture once for each backend the macro names.
INVENTORY_INSTANTIATE_BACKENDS(UserSettingsWindowTest);

}  // namespace
