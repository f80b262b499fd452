#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "business/clsEmployee.h"
#include "platform/signon/UserAccounts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Start-up as the program runs it: the workstation's configured database is the test's, and
// the sign-on window is driven by a script.
class StartupTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        database().settings().saveAsConfigured();
        shell::resetSharedState();
        signon::addUser(db(), QStringLiteral("01234"), QStringLiteral("O'BRIEN, ANN"), QStringLiteral("4"),
                        QStringLiteral("pw"));
        db().execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company, MinimumOrAverage) VALUES (?, 1)"),
                     {QStringLiteral("ST. LUKE'S")});
        db().execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU, isRIV) VALUES (?, 0, 1)"),
                     {QStringLiteral("01234")});
        db().execute(QStringLiteral("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)"),
                     {QStringLiteral("00077"), QStringLiteral("SANTOS"), QStringLiteral("ANA")});
        db().execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (2, ?)"),
                     {QStringLiteral("00077")});
    }
    void TearDown() override {
        if (app::frmInvMain* window = app::mainWindow())
            delete window;
        shell::resetSharedState();
        QSettings().remove(QStringLiteral("Connection"));
        DatabaseTest::TearDown();
    }
    // Runs Main with the sign-on window answered by one attempt, or cancelled.
    app::StartResult start(const QString& code, const QString& password, bool cancel = false) {
        ui::ModalScript script([&](QWidget* window) {
            if (!cancel) {
                window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(code);
                window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
                window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
            if (window->isVisible())
                window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        return app::Main();
    }
    int auditRows() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog")).toInt();
    }
};

TEST_P(StartupTest, SignsOnLoadsTheSharedStateAndOpensTheMainWindowWithTheLoginAuditRow) {
    ui::MessageScript messages;
    ASSERT_EQ(start(QStringLiteral("01234"), QStringLiteral("pw")), app::StartResult::Started)
        << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();

    ASSERT_TRUE(session::current().gCurrentUser && session::current().gCurrentUser->Connected());
    EXPECT_EQ(session::current().gCurrentUser->PasswordDeptCode(), QStringLiteral("4"));
    EXPECT_EQ(session::SQLConnection().commandTimeout(), 120);
    EXPECT_EQ(shell::gDeptAccess, QStringLiteral("A"));
    EXPECT_EQ(session::current().gCompany, QStringLiteral("ST. LUKE'S"));
    EXPECT_EQ(session::current().gComputationMode, 2);
    EXPECT_FALSE(shell::gMenuRights.isPU);
    EXPECT_TRUE(shell::gMenuRights.isRIV);
    ASSERT_TRUE(shell::gEmployee);
    EXPECT_EQ(shell::gEmployee->ValidatingOfficer, QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(shell::gEmployee->ReceivingOfficer, QString());
    EXPECT_EQ(shell::gDefaultLocation, QStringLiteral("19"));  // workstation settings read at load

    ASSERT_NE(app::mainWindow(), nullptr);
    EXPECT_TRUE(app::mainWindow()->isVisible());
    const db::Recordset audit = db().open(
        QStringLiteral("SELECT EmployeeCode, ModuleName, ActionText FROM tbInvUserLog ORDER BY LogID"));
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.text(QStringLiteral("EmployeeCode")), QStringLiteral("01234"));
    EXPECT_EQ(audit.text(QStringLiteral("ModuleName")), QStringLiteral("Inventory"));
    EXPECT_EQ(audit.text(QStringLiteral("ActionText")), QStringLiteral("Login User : O'BRIEN, ANN"));
}

TEST_P(StartupTest, GivingUpEndsTheRunQuietlyAndOpensNothing) {
    // Cancelled at once: no message at all.
    {
        ui::MessageScript messages;
        EXPECT_EQ(start(QString(), QString(), true), app::StartResult::GaveUp);
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    }
    // Cancelled after a wrong password: only the refusal the sign-on window showed.
    {
        ui::MessageScript messages;
        EXPECT_EQ(start(QStringLiteral("01234"), QStringLiteral("wrong")), app::StartResult::GaveUp);
        EXPECT_EQ(messages.shown().size(), 1u);
    }
    EXPECT_EQ(app::mainWindow(), nullptr);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(StartupTest, AFailingLoadEndsTheRunWithItsDescriptionBeforeTheMainWindow) {
    db().executeScript(QStringLiteral("DROP TABLE tbInvDefaultOfficer"));
    ui::MessageScript messages;
    EXPECT_EQ(start(QStringLiteral("01234"), QStringLiteral("pw")), app::StartResult::Failed);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(app::mainWindow(), nullptr);
    EXPECT_EQ(auditRows(), 0);
}

INVENTORY_INSTANTIATE_BACKENDS(StartupTest);

}  // namespace
