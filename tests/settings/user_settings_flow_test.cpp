/*
 * Runs the whole program end to end: app::Main signs on an administrator through a scripted
 * sign-on window, frmUserSettings grants a new user rights, a location and reports behind a
 * password check, and frmOptions saves the site settings. The main window is then closed and
 * shared state is reset, and the new user signs on so the test can check menu and toolbar
 * enabling, the assigned location and the computation mode, all read afresh. ModalScript and
 * MessageScript answer or record each modal window and message box as it appears, and
 * shell::gMenuRights and session::current() carry the signed-on user's state between these steps.
 */
#include "database/procedures/ShellProcedures.h"
#include "app/MainMenu.h"
#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "platform/signon/AccessCode.h"
#include "platform/signon/UserAccounts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "settings/frmOptions.h"
#include "settings/frmPassword.h"
#include "settings/frmUserSettings.h"
#include "shell/FirstRun.h"
#include "shell/SharedState.h"
#include "shell/windows/ProgramFolder.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The whole road: the administrator gives a user added today rights and a location from
// User Settings and changes the site settings from System Setting; then that user signs on.
class UserSettingsFlowTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        QSettings().setValue(QStringLiteral("Security/PasswordHashStrength"), QStringLiteral("minimum"));
        QSettings().remove(QStringLiteral("Settings"));
        database().settings().saveAsConfigured();
        shell::setProgramFolder(pictures_.path());
        shell::resetSharedState();
        test_support::addSite(db());
        test_support::addLocation(db(), {.locationID = QStringLiteral("1"), .location = QStringLiteral("PHARMACY")});
        test_support::addLocation(db());  // 19 PHARMACY WAREHOUSE
        signon::addUser(db(), QStringLiteral("BOSS"), QStringLiteral("ADMINISTRATOR, THE"), QStringLiteral("00"),
                        QStringLiteral("boss pw"));
        // BOSS gets every right, while NEW1 gets none here, so every right NEW1 has later comes
        // from the User Settings window.
        shell::GrantAllRights(db(), QStringLiteral("BOSS"));
        signon::addUser(db(), QStringLiteral("NEW1"), QStringLiteral("LIM, NORA"), QStringLiteral("4"),
                        QStringLiteral("new pw"));
        // The second password attempt below types " plovers", with the same leading space but in
        // lower case, and is accepted.
        signon::setAccessCode(db(), QStringLiteral(" PLOVERS"));
    }
    void TearDown() override {
        closeMainWindow();
        shell::setProgramFolder(QString());
        QSettings().remove(QStringLiteral("Connection"));
        DatabaseTest::TearDown();
    }
    // Deletes the main window and resets shared state so the next signOn starts with no rights or
    // session data from the previous user.
    static void closeMainWindow() {
        delete app::mainWindow();
        shell::resetSharedState();
    }
    // The script fills in and confirms the sign-on window when app::Main shows it modally; the
    // returned reference is the main window that Main opened.
    static app::frmInvMain& signOn(const QString& code, const QString& password) {
        ui::ModalScript script([&](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(code);
            window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
            window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        EXPECT_EQ(app::Main(), app::StartResult::Started);
        return *app::mainWindow();
    }

    QTemporaryDir pictures_;
};

TEST_P(UserSettingsFlowTest, AnAdministratorGivesANewUserRightsThatTheUserThenHas) {
    app::frmInvMain& boss = signOn(QStringLiteral("BOSS"), QStringLiteral("boss pw"));
    ASSERT_TRUE(boss.mnuUserSettings->isVisible());
    ASSERT_TRUE(boss.mnuUserSettings->isEnabled());
    ASSERT_TRUE(boss.mnuSetting->isEnabled());

    ui::MessageScript messages;
    int passwordShowings = 0;
    // One script answers every modal window: the first password window gets a wrong guess, the
    // second gets the access code, and any other window must be frmUserSettings.
    ui::ModalScript userSettings([&](QWidget* window) {
        if (auto* password = qobject_cast<settings::frmPassword*>(window)) {
            password->txtPassword->setText(++passwordShowings == 1 ? QStringLiteral("guess") : QStringLiteral(" plovers"));
            password->cmdOK->click();
            // A refused password leaves the window open, so Cancel closes it and the rights window
            // is never opened on that trigger.
            if (password->isVisible())
                password->cmdCancel->click();
            return;
        }
        auto* rights = qobject_cast<settings::frmUserSettings*>(window);
        ASSERT_NE(rights, nullptr);
        rights->txtSearch->setText(QStringLiteral("lim"));
        emit rights->txtSearch->returnPressed();
        ASSERT_EQ(rights->selectedEmployee(), QStringLiteral("NEW1"));
        // Each click is written and audited on its own, which gives four of the seven audit rows
        // counted at the end; chkAC is the box that grants isMasterAC.
        for (QCheckBox* box : {rights->chkPU, rights->chkRIV, rights->chkMaster, rights->chkAC})
            box->click();
        QTreeWidgetItem* warehouse = rights->lvLocations->findItems(QStringLiteral("PHARMACY WAREHOUSE"), Qt::MatchExactly)[0];
        warehouse->setCheckState(0, Qt::Checked);
        // Checking the warehouse and pressing Add assigns location 19 to NEW1.
        rights->cmdAdd->click();
        rights->chkReports[0]->setChecked(true);  // Stock Card
        rights->chkReports[7]->setChecked(true);  // Price List
        rights->cmdSaveRepSet->click();
        test_support::keepPicture(*rights, QStringLiteral("frmUserSettings_Granted"));
        rights->close();
    });
    boss.mnuUserSettings->trigger();  // refused: the rights window stays shut
    boss.mnuUserSettings->trigger();
    // Three windows were shown: two password windows and one rights window.
    EXPECT_EQ(userSettings.shownCount(), 3);
    EXPECT_EQ(messages.texts(), (QStringList{"Unauthorized access!", "Rights successfully saved!"}));
    EXPECT_TRUE(shell::gMenuRights.isSystemSettings);  // the administrator's own rights, read again

    ui::ModalScript systemSetting([](QWidget* window) {
        auto* options = qobject_cast<settings::frmOptions*>(window);
        ASSERT_NE(options, nullptr);
        options->txtDelivery->setText(QStringLiteral("3"));
        // After saving, optMSL is seen as computation mode 2, and the delivery months go to both
        // the session and tbHospitalInfo.
        options->optMSL->setChecked(true);
        options->cmdSave->click();
    });
    boss.mnuSetting->trigger();
    EXPECT_EQ(systemSetting.shownCount(), 1);
    EXPECT_EQ(session::current().gComputationMode, 2);
    EXPECT_DOUBLE_EQ(session::current().gPOMonthsToDeliver, 3);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT POMonthsToDeliver FROM tbHospitalInfo")).toDouble(), 3);
    closeMainWindow();

    app::frmInvMain& user = signOn(QStringLiteral("NEW1"), QStringLiteral("new pw"));
    // The rights names that should be enabled: the four boxes plus report indices 0 and 7.
    const QSet<QString> granted{"isPU", "isRIV", "isMaster", "isMasterAC", "isStockCard", "isPriceList"};
    // Entries with an empty right name are skipped; each other entry must be enabled exactly when
    // its right is in the granted set.
    for (const app::MenuEntry& entry : app::menuEntries()) {
        if (!*entry.right)
            continue;
        EXPECT_EQ(user.menuState().entry(QString::fromLatin1(entry.name)).enabled,
                  granted.contains(QString::fromLatin1(entry.right)))
            << entry.name;
    }
    for (const app::ToolbarButton& button : app::toolbarButtons()) {
        if (*button.key)
            EXPECT_EQ(user.menuState().buttonEnabled(QString::fromLatin1(button.key)),
                      granted.contains(QString::fromLatin1(button.right)))
                << button.key;
    }
    EXPECT_TRUE(shell::gMenuRights.isMasterAC);
    // NEW1 was not given isSystemSettings, so System Setting is disabled and User Settings is
    // hidden.
    EXPECT_FALSE(user.mnuSetting->isEnabled());
    EXPECT_FALSE(user.mnuUserSettings->isVisible());
    const db::Recordset locations = database::sp_Inv_UserLocation(session::SQLConnection(), QStringLiteral("NEW1"));
    ASSERT_EQ(locations.recordCount(), 1);
    EXPECT_EQ(locations.text(QStringLiteral("LocationID")), QStringLiteral("19"));
    EXPECT_EQ(session::current().gComputationMode, 2);  // the site settings saved, read at this start

    // Sign-on rows start with "Log", so excluding them leaves only the rows written by the
    // administrator's changes.
    const db::Recordset audit = db().open(QStringLiteral("SELECT EmployeeCode, ActionText FROM tbInvUserLog "
                                                         "WHERE ActionText NOT LIKE 'Log%' ORDER BY LogID"));
    EXPECT_EQ(audit.recordCount(), 7);  // four rights, a location, the reports, the site settings
    EXPECT_EQ(audit.text(QStringLiteral("EmployeeCode")), QStringLiteral("BOSS"));
}

INVENTORY_INSTANTIATE_BACKENDS(UserSettingsFlowTest);

}  // namespace
