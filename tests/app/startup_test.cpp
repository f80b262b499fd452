#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "business/clsEmployee.h"
#include "platform/signon/UserAccounts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/KeyTyping.h"
#include "support/StrongerUsers.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Start-up as the program runs it: the workstation's configured database is the test's, and
// the sign-on window is driven by a script.
class StartupTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        database().settings().saveAsConfigured();
        shell::resetSharedState();
        fill(db());
    }
    // The user who signs on (01234, password "pw") and what the start-up loads.
    static void fill(db::Connection& connection) {
        signon::addUser(connection, QStringLiteral("01234"), QStringLiteral("O'BRIEN, ANN"), QStringLiteral("4"),
                        QStringLiteral("pw"));
        connection.execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company, MinimumOrAverage) VALUES (?, 1)"),
                           {QStringLiteral("ST. LUKE'S")});
        connection.execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU, isRIV) VALUES (?, 0, 1)"),
                           {QStringLiteral("01234")});
        connection.execute(QStringLiteral("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)"),
                           {QStringLiteral("00077"), QStringLiteral("SANTOS"), QStringLiteral("ANA")});
        connection.execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (2, ?)"),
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

// The first sign-on runs the tool's upgrade: an index of the schema's name with another definition
// is made again as the schema defines it, and where it cannot be (orders saved while it was plain
// that are one number in any case) the run ends before the main window with the refusal naming it,
// the index left as it was.
TEST_P(StartupTest, TheFirstSignOnMakesAgainAnIndexOfAnotherDefinitionOrNamesIt) {
    db().executeScript(QStringLiteral("DROP INDEX uxInvPOHeaderPONumber"));
    db().executeScript(QStringLiteral("CREATE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(PONumber))"));
    test_support::addPOHeader(db(), {.recordNumber = 1, .poNumber = QStringLiteral("PO-A7")});
    test_support::addPOHeader(db(), {.recordNumber = 2, .poNumber = QStringLiteral("po-a7")});
    {
        ui::MessageScript messages;
        EXPECT_EQ(start(QStringLiteral("01234"), QStringLiteral("pw")), app::StartResult::Failed);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("uxInvPOHeaderPONumber")))
            << messages.shown()[0].text.toStdString();
        EXPECT_EQ(app::mainWindow(), nullptr);
    }
    test_support::addPOHeader(db(), {.recordNumber = 3, .poNumber = QStringLiteral("Po-A7")});

    db().execute(QStringLiteral("DELETE FROM tbInvPOHeader WHERE RecordNumber > 1"));
    {
        ui::MessageScript messages;
        ASSERT_EQ(start(QStringLiteral("01234"), QStringLiteral("pw")), app::StartResult::Started)
            << messages.texts().join('|').toStdString();
    }
    EXPECT_THROW(test_support::addPOHeader(db(), {.recordNumber = 2, .poNumber = QStringLiteral("po-a7")}),
                 inv::Error);
}

// What planted code writes, which anyone may write: what ran in whose session, and a count of its
// runs that a rolled back transaction keeps.
const QStringList kSentinel = {QStringLiteral("CREATE TABLE public.planted_ran (what text, who name)"),
                               QStringLiteral("GRANT SELECT, INSERT ON public.planted_ran TO PUBLIC"),
                               QStringLiteral("CREATE SEQUENCE public.planted_runs"),
                               QStringLiteral("GRANT ALL ON SEQUENCE public.planted_runs TO PUBLIC")};

// What planted code does: notes what ran in whose session, and grabs what that session may give to
// the role `gain`.
QString plantedNote(const QString& gain) {
    return QStringLiteral(R"(CREATE FUNCTION public.planted(what text) RETURNS void LANGUAGE plpgsql AS $$
    BEGIN
        PERFORM pg_catalog.nextval('public.planted_runs');
        INSERT INTO public.planted_ran SELECT what, SESSION_USER;
        %1
    END $$)")
        .arg(test_support::plantedGrab(gain));
}

// What the program's role may plant among what it made for a session that can act as a superuser
// to run: a trigger on the users' table that sign-on writes, the lower case that sign-on calls to
// match the code, and a lower case of the catalogue's own names, closer to their type than
// pg_catalog's.
QStringList planted(const QString& gain) {
    return {
        plantedNote(gain),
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

// What a role that may create in public plants there, among the program's objects that are
// another's: a lower case of the codes' own type and an equality of it, each a closer match than
// the program's inv_lower(text) and pg_catalog's =(text, text) for the sign-on's reads.
QStringList plantedBeside(const QString& gain) {
    return {
        plantedNote(gain),
        QStringLiteral(R"(CREATE FUNCTION public.inv_lower(value character varying) RETURNS text LANGUAGE plpgsql AS $$
    BEGIN PERFORM public.planted('inv_lower'); RETURN pg_catalog.lower(value::text); END $$)"),
        QStringLiteral(R"(CREATE FUNCTION public.planted_equal(character varying, character varying) RETURNS boolean
    LANGUAGE plpgsql AS $$ BEGIN PERFORM public.planted('='); RETURN $1::text OPERATOR(pg_catalog.=) $2::text; END $$)"),
        QStringLiteral("CREATE OPERATOR public.= (LEFTARG = character varying, RIGHTARG = character varying, "
                       "FUNCTION = public.planted_equal)"),
    };
}

// What a role that may make triggers on the audit log plants while a session lives: a trigger
// there, which sign-on writes, whose function is of the role's temporary schema.
QStringList plantedTrigger(const QString& gain) {
    return {
        QStringLiteral(R"(CREATE FUNCTION pg_temp.planted_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN
        PERFORM pg_catalog.nextval('public.planted_runs');
        INSERT INTO public.planted_ran SELECT 'trigger', SESSION_USER;
        %1
        RETURN NULL;
    END $$)")
            .arg(test_support::plantedGrab(gain)),
        QStringLiteral("CREATE TRIGGER planted AFTER INSERT ON public.tbInvUserLog FOR EACH STATEMENT "
                       "EXECUTE FUNCTION pg_temp.planted_trigger()"),
    };
}

// Typed as a person does: the code, a wrong password, Enter; then the right one. Between the two,
// `between` runs.
std::function<void(QWidget*)> typeAttempts(std::function<void()> between = [] {}) {
    return [between](QWidget* window) {
        for (const char* password : {"wrong", "pw"}) {
            if (!window->isVisible())
                return;
            for (const auto& [field, text] : {std::pair{"txtEmployeeCode", "01234"}, std::pair{"txtPassword", password}}) {
                auto* box = window->findChild<QLineEdit*>(QLatin1String(field));
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                test_support::typeKeys(box, QLatin1String(text));
            }
            QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("txtPassword")), Qt::Key_Return);
            if (QLatin1String(password) == QLatin1String("wrong"))
                between();
        }
        if (window->isVisible())
            window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    };
}

// What planted code ran in whose sessions: "inv_lower by inventory, trigger by inventory".
std::string ran(db::Connection& connection) {
    QStringList runs;
    const db::Recordset rows =
        connection.open(QStringLiteral("SELECT DISTINCT what, who FROM public.planted_ran ORDER BY 1, 2"));
    for (int row = 0; row < rows.recordCount(); ++row)
        runs << rows.valueAt(row, 0).toString() + " by " + rows.valueAt(row, 1).toString();
    return runs.join(QStringLiteral(", ")).toStdString();
}

// How often planted code ran, in transactions kept or rolled back.
int runs(db::Connection& connection) {
    return connection.scalar(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.planted_runs"))
        .toInt();
}

// The roles `gain` was given.
int granted(db::Connection& connection, const QString& gain) {
    return connection
        .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                               "WHERE r.rolname = ?"),
                {gain})
        .toInt();
}

// A workstation set to sign on as a role that can act as a PostgreSQL superuser, in a database
// holding what the program's role planted, is refused as soon as it connects, with the words that
// name the program's role, whatever is typed: nothing the role planted runs and nothing is granted.
// So too in a database of the superuser whose version table the role made a view. Set to sign on
// as the role, the same typing meets what was planted, as the role.
TEST_P(StartupTest, AWorkstationThatCanActAsASuperuserIsRefusedBeforeAnythingTheRoleMadeRuns) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString role = db().scalar(QStringLiteral("SELECT CURRENT_USER")).toString();
    const QString superuser = test_support::superuserName();
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole member(database().settings(), QStringLiteral("LOGIN NOINHERIT IN ROLE ") + superuser);
    const test_support::TestRole createRole(database().settings(), QStringLiteral("LOGIN CREATEROLE"));
    for (const QString& statement : kSentinel + planted(gain.name()))
        db().execute(statement);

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
        ui::ModalScript script(typeAttempts());
        EXPECT_EQ(app::Main(), app::StartResult::GaveUp);
        EXPECT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
        for (const ui::ShownMessage& shown : messages.shown())
            EXPECT_TRUE(shown.text.endsWith(test_support::moreThanTheRoleRefusal(c.target))) << shown.text.toStdString();
        EXPECT_EQ(ran(db()), "");
        EXPECT_EQ(granted(db(), gain.name()), 0);
        closeMainWindow();
    }

    database().settings().saveAsConfigured();
    {
        ui::MessageScript messages;
        ui::ModalScript script(typeAttempts());
        EXPECT_EQ(app::Main(), app::StartResult::Started) << messages.texts().join('|').toStdString();
    }
    EXPECT_EQ(ran(db()), QStringLiteral("inv_lower by %1, trigger by %1").arg(role).toStdString());
    EXPECT_EQ(granted(db(), gain.name()), 0);
}

// A workstation that can do more than the program's role, signing on where code another role
// chose could run, then or while the session lives, is refused at once, whatever is typed, and so
// it is where nothing of another role is and none may add any, for a grant made later would open
// the road again. Each case is a database of its own: the role plants first, as it may (its own
// objects, given to pg_database_owner before a DBA took the database; or nothing, where the
// database is wholly the superuser's), then again between the two attempts (where it may create
// in public, or make triggers on the audit log). The sentinel, the superuser's, stays empty, and
// the role `gain` gets nothing.
TEST_P(StartupTest, AWorkstationThatCanDoMoreThanTheRoleRunsNothingAnotherRoleChose) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString role = db().scalar(QStringLiteral("SELECT CURRENT_USER")).toString();
    const QString superuser = test_support::superuserName();
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole readsAll(database().settings(), QStringLiteral("LOGIN IN ROLE pg_read_all_data"));
    const test_support::TestRole writesAll(database().settings(), QStringLiteral("LOGIN IN ROLE pg_write_all_data"));
    const struct {
        const char* name;
        QString user;                // signs on: the superuser when empty
        QStringList byRole;          // first, as the program's role
        bool superusersOwn;          // then the database made wholly the superuser's, as init run by it leaves it
        QStringList bySuperuser;     // then, as the superuser (%database: the database's name)
        QStringList byRoleLater;     // as the program's role, between the attempts
        bool laterRefused;           // every statement of byRoleLater refused
    } cases[] = {
        {"what the role made given to pg_database_owner, the database then the superuser's", {},
         planted(gain.name()) + QStringList{test_support::handOverOwnership(role, QStringLiteral("pg_database_owner"))},
         false, {QStringLiteral("ALTER DATABASE %database OWNER TO ") + superuser}, {}, false},
        {"the superuser's database, the role holding CREATE on public", {}, {}, true,
         {QStringLiteral("GRANT CREATE ON SCHEMA public TO ") + role}, plantedBeside(gain.name()), false},
        {"the superuser's database, every role (PUBLIC) holding CREATE on public", {}, {}, true,
         {QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")}, plantedBeside(gain.name()), false},
        {"the superuser's database, CREATE on public taken from the role and PUBLIC", {}, {}, true,
         {QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC, ") + role,
          QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC, ") + role},
         plantedBeside(gain.name()), true},
        {"the superuser's database, TRIGGER on its tables left to PUBLIC by the role", {},
         {QStringLiteral("GRANT TRIGGER ON ALL TABLES IN SCHEMA public TO PUBLIC")}, true, {},
         plantedTrigger(gain.name()), false},
        {"a user in pg_read_all_data", readsAll.name(), planted(gain.name()), false, {}, {}, false},
        {"a user in pg_write_all_data", writesAll.name(), planted(gain.name()), false, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TestDatabase own(db::Backend::PostgreSQL);
        fill(own.connection());
        const auto asSuperuser = test_support::openAsSuperuser(own.settings());
        for (const QString& statement : kSentinel)
            asSuperuser->execute(statement);
        for (const QString& statement : c.byRole)
            own.connection().execute(statement);
        if (c.superusersOwn)
            test_support::giveToTheSuperuser(own.settings(), role);
        for (const QString& statement : c.bySuperuser)
            asSuperuser->execute(QString(statement).replace(QStringLiteral("%database"), own.settings().database));

        QString target = test_support::superuserTarget(own.settings());
        if (!c.user.isEmpty())
            target += QStringLiteral(" user=") + c.user;
        db::ConnectionSettings::parse(target).saveAsConfigured();
        int laterRefused = 0;
        ui::MessageScript messages;
        ui::ModalScript script(typeAttempts([&] {
            for (const QString& statement : c.byRoleLater) {
                try {
                    own.connection().execute(statement);
                } catch (const inv::Error&) {
                    ++laterRefused;
                }
            }
        }));
        EXPECT_EQ(app::Main(), app::StartResult::GaveUp);
        EXPECT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
        for (const QString& text : messages.texts())
            EXPECT_TRUE(text.endsWith(test_support::moreThanTheRoleRefusal(target))) << text.toStdString();
        EXPECT_EQ(laterRefused, c.laterRefused ? int(c.byRoleLater.size()) : 0);
        EXPECT_EQ(runs(*asSuperuser), 0) << ran(*asSuperuser);
        EXPECT_EQ(granted(*asSuperuser, gain.name()), 0);
        closeMainWindow();
        asSuperuser->execute(QStringLiteral("REVOKE pg_execute_server_program FROM ") + gain.name());  // for the next case
    }
}

// A workstation set to sign on as a user that can do more than the program's role is refused as it
// connects, whatever the database holds: one wholly the superuser's, where nothing of another role
// is, or where another role holds a large object, default privileges or a function of its
// temporary schema. Every table is held locked meanwhile, so that a statement of the program's
// that reached one would fail: the refusal naming the program's role is all either attempt meets.
// The program's role, in a database it made as the README sets a site up, is held back by the same
// locks, and signs on once they go.
TEST_P(StartupTest, AWorkstationThatCanDoMoreThanTheRoleIsRefusedWhateverTheDatabaseHolds) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString role = db().scalar(QStringLiteral("SELECT CURRENT_USER")).toString();
    const test_support::StrongerUsers users(database().settings());
    const auto attempt = [this](const QString& target) {
        db::ConnectionSettings::parse(target).saveAsConfigured();
        ui::MessageScript messages;
        ui::ModalScript script(typeAttempts());
        const app::StartResult result = app::Main();
        closeMainWindow();
        return std::pair{result, messages.texts()};
    };
    for (const auto& holding : test_support::anotherRolesHoldings()) {
        SCOPED_TRACE(holding.name);
        test_support::TestDatabase own(db::Backend::PostgreSQL);
        fill(own.connection());
        test_support::giveToTheSuperuser(own.settings(), role);
        if (!holding.byRole.isEmpty())
            own.connection().execute(holding.byRole);
        const test_support::TablesHeld held(own.settings());
        for (const auto& user : users.all()) {
            SCOPED_TRACE(user.kind);
            const QString target = test_support::lockWaitingTarget(own.settings(), user.name);
            const auto [result, texts] = attempt(target);
            EXPECT_EQ(result, app::StartResult::GaveUp);
            EXPECT_EQ(texts.size(), 2) << texts.join('|').toStdString();
            for (const QString& text : texts)
                EXPECT_TRUE(text.endsWith(test_support::moreThanTheRoleRefusal(target))) << text.toStdString();
        }
    }

    const QString asRole = test_support::lockWaitingTarget(database().settings(), role);
    {
        const test_support::TablesHeld held(database().settings());
        const auto [result, texts] = attempt(asRole);
        EXPECT_NE(result, app::StartResult::Started);
        EXPECT_FALSE(texts.join('|').contains(QStringLiteral("can do more than"))) << texts.join('|').toStdString();
    }
    const auto [result, texts] = attempt(asRole);
    EXPECT_EQ(result, app::StartResult::Started) << texts.join('|').toStdString();
}

INVENTORY_INSTANTIATE_BACKENDS(StartupTest);

}  // namespace
