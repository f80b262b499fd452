#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "business/clsEmployee.h"
#include "platform/signon/UserAccounts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/KeyTyping.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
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
        closeMainWindow();
        QSettings().remove(QStringLiteral("Connection"));
        DatabaseTest::TearDown();
    }
    // What a run that started leaves, gone: the main window and the shared state.
    void closeMainWindow() {
        if (app::frmInvMain* window = app::mainWindow())
            delete window;
        shell::resetSharedState();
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

// What the program's role may plant for a session that can act as a superuser to run: a trigger on
// the users' table that sign-on writes, the lower case that sign-on calls to match the code, and a
// lower case of the catalogue's own names, closer to their type than pg_catalog's. Each notes what
// ran in whose session, and grabs what that session may give to the role `gain`.
QStringList planted(const QString& gain) {
    return {
        QStringLiteral("CREATE TABLE public.planted_ran (what text, who name)"),
        QStringLiteral("GRANT ALL ON public.planted_ran TO PUBLIC"),
        QStringLiteral(R"(CREATE FUNCTION public.planted(what text) RETURNS void LANGUAGE plpgsql AS $$
    BEGIN
        INSERT INTO public.planted_ran SELECT what, SESSION_USER;
        %1
    END $$)")
            .arg(test_support::plantedGrab(gain)),
        QStringLiteral(R"(CREATE FUNCTION public.planted_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN PERFORM public.planted('trigger'); RETURN NULL; END $$)"),
        QStringLiteral("CREATE TRIGGER planted AFTER UPDATE ON Password.tbPasswordMain FOR EACH STATEMENT "
                       "EXECUTE FUNCTION public.planted_trigger()"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.inv_lower(value text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
    BEGIN PERFORM public.planted('inv_lower'); RETURN pg_catalog.lower(value COLLATE "und-x-icu"); END $$)"),
        QStringLiteral(R"(CREATE FUNCTION public.lower(information_schema.sql_identifier) RETURNS text LANGUAGE plpgsql AS $$
    BEGIN PERFORM public.planted('lower'); RETURN pg_catalog.lower($1::text); END $$)"),
    };
}

// A workstation set to sign on as a role that can act as a PostgreSQL superuser, in a database
// holding what the program's role made, is refused as soon as it connects, with the database
// tool's words, whatever is typed: nothing the role planted runs and nothing is granted. So too in
// a database of the superuser whose version table the role made a view. Set to sign on as the
// role, the same typing meets what was planted, as the role.
TEST_P(StartupTest, AWorkstationThatCanActAsASuperuserIsRefusedBeforeAnythingTheRoleMadeRuns) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString role = db().scalar(QStringLiteral("SELECT CURRENT_USER")).toString();
    if (db().scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = CURRENT_USER")).toBool())
        GTEST_SKIP() << "the program's role is a superuser itself";
    const QString superuser = test_support::superuserName();
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole member(database().settings(), QStringLiteral("LOGIN NOINHERIT IN ROLE ") + superuser);
    const test_support::TestRole createRole(database().settings(), QStringLiteral("LOGIN CREATEROLE"));
    for (const QString& statement : planted(gain.name()))
        db().execute(statement);
    // Typed as a person does: the code, a wrong password, Enter; then the right one.
    const auto typeAttempts = [](QWidget* window) {
        for (const char* password : {"wrong", "pw"}) {
            if (!window->isVisible())
                return;
            for (const auto& [field, text] : {std::pair{"txtEmployeeCode", "01234"}, std::pair{"txtPassword", password}}) {
                auto* box = window->findChild<QLineEdit*>(QLatin1String(field));
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                test_support::typeKeys(box, QLatin1String(text));
            }
            QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("txtPassword")), Qt::Key_Return);
        }
        if (window->isVisible())
            window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    };
    // What was planted ran in whose sessions: "inv_lower by inventory, trigger by inventory".
    const auto ran = [&] {
        QStringList runs;
        const db::Recordset rows =
            db().open(QStringLiteral("SELECT DISTINCT what, who FROM public.planted_ran ORDER BY 1, 2"));
        for (int row = 0; row < rows.recordCount(); ++row)
            runs << rows.valueAt(row, 0).toString() + " by " + rows.valueAt(row, 1).toString();
        return runs.join(QStringLiteral(", ")).toStdString();
    };
    const auto granted = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                                          "WHERE r.rolname = ?"),
                           {gain.name()})
            .toInt();
    };

    const QString asSuperuser = test_support::superuserTarget(database().settings());
    const struct {
        const char* name;
        QString target;
        QString byRole;       // done first, as the program's role
        QString bySuperuser;  // then as the superuser
    } cases[] = {
        {"the superuser", asSuperuser, {}, {}},
        {"a member of the superuser's role", member.target(), {}, {}},
        {"a role with CREATEROLE", createRole.target(), {}, {}},
        {"the superuser in its own database, whose version table the role made a view", asSuperuser,
         QStringLiteral("ALTER TABLE tbSchemaVersion RENAME TO schema_version;\n"
                        "CREATE VIEW tbSchemaVersion AS SELECT * FROM schema_version"),
         QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database().settings().database, superuser)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.byRole.isEmpty())
            db().executeScript(c.byRole);
        if (!c.bySuperuser.isEmpty())
            test_support::openAsSuperuser(database().settings())->executeScript(c.bySuperuser);
        db::ConnectionSettings::parse(c.target).saveAsConfigured();
        ui::MessageScript messages;
        ui::ModalScript script(typeAttempts);
        EXPECT_EQ(app::Main(), app::StartResult::GaveUp);
        EXPECT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
        for (const ui::ShownMessage& shown : messages.shown())
            EXPECT_TRUE(shown.text.contains(QStringLiteral("signs on as a role that can act as a PostgreSQL superuser, "
                                                           "but the database holds what the role %1 made")
                                                .arg(role)))
                << shown.text.toStdString();
        EXPECT_EQ(ran(), "");
        EXPECT_EQ(granted(), 0);
        closeMainWindow();
    }

    database().settings().saveAsConfigured();
    {
        ui::MessageScript messages;
        ui::ModalScript script(typeAttempts);
        EXPECT_EQ(app::Main(), app::StartResult::Started) << messages.texts().join('|').toStdString();
    }
    EXPECT_EQ(ran(), QStringLiteral("inv_lower by %1, trigger by %1").arg(role).toStdString());
    EXPECT_EQ(granted(), 0);
}

INVENTORY_INSTANTIATE_BACKENDS(StartupTest);

}  // namespace
