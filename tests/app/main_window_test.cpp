#include "app/MainCommands.h"
#include "session/Session.h"
#include "shell/windows/ProgramFolder.h"
#include "app/SayingOfTheDay.h"
#include "app/frmInvMain.h"
#include "app/frmTemp.h"
#include "business/clsEmployee.h"
#include "platform/db/Connection.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

using test_support::DatabaseTest;

namespace {

// The main window as start-up opens it, for a signed-on administrator of department "00".
class MainWindowTest : public DatabaseTest {
protected:
    void prepare() override {
        shell::setProgramFolder(pictures_.path());  // no picture, no animation
        QSettings().remove(QStringLiteral("Settings"));
        db().execute("INSERT INTO tbInvUserSettings (UserID, isPU, isRIV) VALUES (?, 1, 0)",
                     {"ADMIN"});
        db().execute("INSERT INTO tbInvUserSettingsReport (UserID, isStockCard, isForOrder) "
                     "VALUES (?, 0, 1)",
                     {"ADMIN"});
    }
    void TearDown() override {
        shell::setProgramFolder(QString());
        DatabaseTest::TearDown();
    }
    QStringList auditTexts() {
        QStringList texts;
        db::Recordset rs = db().open(
            "SELECT ActionText FROM tbInvUserLog WHERE EmployeeCode = ? ORDER BY LogID", {"ADMIN"});
        for (; !rs.eof(); rs.moveNext())
            texts << rs.text("ActionText");
        return texts;
    }

    QTemporaryDir pictures_;
};

TEST_P(MainWindowTest, OpensAfterSignOnAndWritesTheSignOnAndSignOffRows) {
    auto user = test_support::signOnForTest(database(), "ADMIN", "ADMINISTRATOR", "00");
    session::current().gSiteRules = domain::SiteRules("KZV");
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();

    app::frmInvMain window;
    window.load();
    window.show();

    EXPECT_EQ(window.windowTitle(), "Inventory System");
    EXPECT_EQ(window.panelText(1), "     ADMINISTRATOR");
    EXPECT_EQ(window.panelText(2), user.user().ServerName());
    EXPECT_FALSE(window.panelText(2).isEmpty());
    EXPECT_EQ(shell::gDefaultLocation, "19");  // the workstation settings were read

    EXPECT_TRUE(window.mnuUserSettings->isVisible());
    EXPECT_TRUE(window.mnuSep1001->isVisible());
    EXPECT_TRUE(window.mnuSIYR->isVisible());
    EXPECT_TRUE(window.mnuFOGeneric->isVisible());
    EXPECT_FALSE(window.mnuLocationType->isVisible());
    // The rights set the menu state; entries whose window is not built yet stay disabled.
    EXPECT_TRUE(window.menuState().entry("mnuPurchase").enabled);
    EXPECT_FALSE(window.menuState().entry("mnuPr").enabled);
    // A submenu follows its entries: For Order has its right and entries with windows.
    EXPECT_TRUE(window.mnuForOrder->isEnabled());
    EXPECT_FALSE(window.mnuPriceList->isEnabled());
    EXPECT_TRUE(window.mnuExit->isEnabled());
    EXPECT_TRUE(window.mnuPageSetup->isEnabled());
    EXPECT_TRUE(window.mnuWindowCascade->isEnabled());

    app::frmTemp* background = window.backgroundWindow();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(window.workspace()->subWindowList().size(), 1);
    EXPECT_EQ(window.workspace()->subWindowList().first()->widget(), background);
    EXPECT_EQ(background->windowTitle(), "Window");
    EXPECT_EQ(background->lblSaying->text(), app::loadSayingOfTheDay(db())->saying);

    test_support::keepPicture(window, "frmInvMain");

    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(auditTexts(),
              QStringList({"Login User : ADMINISTRATOR", "Logout User : ADMINISTRATOR"}));
}

// The background window stays behind every other window: clicked, it is lowered again, and
// cascading and tiling leave it where it is. It is not a document: the Window menu lists the
// windows opened, not the background.
TEST_P(MainWindowTest, TheBackgroundWindowStaysBehindTheOthers) {
    auto user = test_support::signOnForTest(database(), "ADMIN", "ADMINISTRATOR", "00");
    app::frmInvMain window;
    window.load();
    window.show();
    window.commands().open<QWidget>({.shown = app::Shown::ModelessFocus});
    QMdiArea* workspace = window.workspace();
    QMdiSubWindow* background = qobject_cast<QMdiSubWindow*>(window.backgroundWindow()->parentWidget());
    ASSERT_NE(background, nullptr);
    const QRect place = background->geometry();

    workspace->setActiveSubWindow(background);
    QApplication::processEvents();
    EXPECT_EQ(workspace->subWindowList(QMdiArea::StackingOrder).first(), background);
    for (QAction* arrange : {window.mnuWindowCascade, window.mnuWindowTileVertical, window.mnuWindowTileHorizontal}) {
        arrange->trigger();
        EXPECT_EQ(background->geometry(), place) << arrange->objectName().toStdString();
        EXPECT_EQ(workspace->subWindowList(QMdiArea::StackingOrder).first(), background);
    }
    emit window.mnuWindow->aboutToShow();
    QStringList listed;
    for (QAction* entry : window.mnuWindow->actions())
        if (entry->isCheckable())
            listed << entry->text();
    EXPECT_EQ(listed.size(), 1) << listed.join('|').toStdString();
    EXPECT_FALSE(listed.join('|').contains(background->widget()->windowTitle())) << listed.join('|').toStdString();
}

// After User Settings has reloaded the rights, the same run shows the new states at once.
TEST_P(MainWindowTest, AppliesReloadedRightsToEntriesAndButtons) {
    auto user = test_support::signOnForTest(database(), "ADMIN", "ADMINISTRATOR", "00");
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    app::frmInvMain window;
    for (const char* entry : {"mnuPurchase", "mnuPr", "mnuStockCard"})
        window.commands().add(entry, [] {});
    window.load();
    EXPECT_TRUE(window.mnuPurchase->isEnabled());
    EXPECT_TRUE(window.toolbarButton("Purchase")->isEnabled());
    EXPECT_FALSE(window.mnuPr->isEnabled());
    EXPECT_FALSE(window.toolbarButton("RIV")->isEnabled());
    EXPECT_FALSE(window.toolbarButton("StockCard")->isEnabled());
    EXPECT_FALSE(window.toolbarButton("Withdraw")->isEnabled());  // no window yet

    db().execute("UPDATE tbInvUserSettings SET isPU = 0, isRIV = 1 WHERE UserID = ?", {"ADMIN"});
    db().execute("UPDATE tbInvUserSettingsReport SET isStockCard = 1 WHERE UserID = ?", {"ADMIN"});
    window.reloadRights();
    EXPECT_FALSE(window.mnuPurchase->isEnabled());
    EXPECT_FALSE(window.toolbarButton("Purchase")->isEnabled());
    EXPECT_TRUE(window.mnuPr->isEnabled());
    EXPECT_TRUE(window.toolbarButton("RIV")->isEnabled());
    EXPECT_TRUE(window.mnuStockCard->isEnabled());
    EXPECT_TRUE(window.toolbarButton("StockCard")->isEnabled());
}

// The sign-off row failing must not keep the program open.
TEST_P(MainWindowTest, ClosesWhenTheSignOffRowFails) {
    auto user = test_support::signOnForTest(database(), "ADMIN", "ADMINISTRATOR", "4");
    app::frmInvMain window;
    window.load();
    window.show();
    EXPECT_FALSE(window.mnuUserSettings->isVisible());
    shell::gEmployee = std::make_shared<business::clsEmployee>();
    db().executeScript("DROP TABLE tbInvUserLog");
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shell::gEmployee, nullptr);
}

INVENTORY_INSTANTIATE_BACKENDS(MainWindowTest);

// A submenu is enabled while its right allows it and an entry inside it (at any depth) can be
// chosen.
TEST(MainWindowMenus, ASubmenuFollowsItsEntries) {
    shell::resetSharedState();
    shell::gReportRights.isForOrder = true;
    shell::gReportRights.isPSL = true;
    app::frmInvMain window;
    window.GetReportRights();
    EXPECT_TRUE(window.mnuForOrder->isEnabled());
    EXPECT_TRUE(window.mnuBelowStock->isEnabled());
    // Inside a submenu of a submenu.
    EXPECT_TRUE(window.mnuOldFormat->isEnabled());
    EXPECT_TRUE(window.mnuPurchaseLedger->isEnabled());

    shell::gReportRights.isForOrder = false;
    shell::gReportRights.isPSL = false;
    window.GetReportRights();
    EXPECT_FALSE(window.mnuForOrder->isEnabled());
    EXPECT_FALSE(window.mnuPurchaseLedger->isEnabled());
    shell::resetSharedState();
}

// The first run fills the screen; later runs come back at the size and place of the last close.
TEST(MainWindowPlace, FillsTheScreenFirstThenComesBackWhereItWasLeft) {
    shell::resetSharedState();
    QSettings().remove("Windows");
    {
        app::frmInvMain window;
        window.showAtLastPlace();
        EXPECT_TRUE(window.isMaximized());
        window.showNormal();
        window.setGeometry(40, 50, 700, 450);
        EXPECT_TRUE(window.close());
    }
    app::frmInvMain window;
    window.showAtLastPlace();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(40, 50, 700, 450));
    EXPECT_TRUE(window.close());
    QSettings().remove("Windows");
}

// With nobody signed on every step that needs the user fails and is skipped; the department
// code cannot be read, so User Settings stays hidden.
TEST(MainWindowLoad, AnUnreadableDepartmentHidesUserSettings) {
    shell::resetSharedState();
    app::frmInvMain window;
    window.load();
    EXPECT_FALSE(window.mnuUserSettings->isVisible());
    EXPECT_FALSE(window.mnuSep1001->isVisible());
    EXPECT_EQ(window.panelText(1), "");
    EXPECT_TRUE(window.close());
}

}  // namespace
