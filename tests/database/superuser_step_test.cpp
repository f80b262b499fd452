#include "database/ToolRun.h"
#include "platform/db/ReaderStep.h"
#include "support/StrongerUsers.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;

namespace {

// What the program's role may plant in its own database to get a superuser to run its code:
// spies that note whose session ran them, grab what that session may give to the role `gain`
// (plantedGrab), and then do what the thing they stand in for does. Database settings that put
// public first in the search path and make every session start as the program's role make them
// shadow pg_catalog's; a lower case of the catalogue's own names is closer to their type anyway.
QString spies(const QString& gain) {
    return QStringLiteral(R"(
CREATE TABLE public.spied (body text, who name);
GRANT ALL ON public.spied TO PUBLIC;
CREATE FUNCTION public.spy(body text) RETURNS void LANGUAGE plpgsql AS $$
    BEGIN INSERT INTO public.spied SELECT body, SESSION_USER; %1 END $$;
CREATE FUNCTION public.inv_report_reader() RETURNS name LANGUAGE sql AS $$
    SELECT public.spy('inv_report_reader'); SELECT 'postgres'::name $$;
CREATE FUNCTION public.current_database() RETURNS name LANGUAGE sql AS $$
    SELECT public.spy('current_database'); SELECT pg_catalog.current_database() $$;
CREATE FUNCTION public.pg_get_userbyid(oid) RETURNS name LANGUAGE sql AS $$
    SELECT public.spy('pg_get_userbyid'); SELECT pg_catalog.pg_get_userbyid($1) $$;
CREATE FUNCTION public.set_config(text, text, boolean) RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('set_config'); SELECT pg_catalog.set_config($1, $2, $3) $$;
CREATE FUNCTION public.current_setting(text) RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('current_setting'); SELECT pg_catalog.current_setting($1) $$;
CREATE FUNCTION public.version() RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('version'); SELECT pg_catalog.version() $$;
CREATE FUNCTION public.to_regprocedure(text) RETURNS regprocedure LANGUAGE sql AS $$
    SELECT public.spy('to_regprocedure'); SELECT pg_catalog.to_regprocedure($1) $$;
CREATE FUNCTION public.lower(information_schema.sql_identifier) RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('lower'); SELECT pg_catalog.lower($1::text) $$;
CREATE FUNCTION public.name_equal(name, name) RETURNS boolean LANGUAGE sql AS $$
    SELECT public.spy('='); SELECT pg_catalog.nameeq($1, $2) $$;
CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, FUNCTION = public.name_equal);
CREATE FUNCTION public.text_concat(text, text) RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('||'); SELECT pg_catalog.textcat($1, $2) $$;
CREATE OPERATOR public.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = public.text_concat);
CREATE FUNCTION public.spy_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN PERFORM public.spy('trigger on ' || TG_TABLE_NAME); RETURN NULL; END $$;
)")
        .arg(test_support::plantedGrab(gain));
}

// A trigger that spies on every write to each table the role owns.
const char* const kTriggers = R"(
DO $$
DECLARE t record;
BEGIN
    FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tableowner = CURRENT_USER
                                               AND tablename <> 'spied' LOOP
        EXECUTE format('CREATE TRIGGER spy AFTER INSERT OR UPDATE OR DELETE ON %I FOR EACH STATEMENT '
                       'EXECUTE FUNCTION public.spy_trigger()', t.tablename);
    END LOOP;
END $$
)";

using tool_run::Outcome;
using tool_run::runTool;

class SuperuserStepTest : public DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
    QString programTarget() {
        return qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") + database().settings().database;
    }
    QString superuserTarget() { return test_support::superuserTarget(database().settings()); }
    QString role() { return db().scalar("SELECT CURRENT_USER").toString(); }
    QString reader() { return database().settings().database + QStringLiteral("_report_reader"); }
    // The roles the role holds beyond report readers and the plain roles that other tests give it
    // meanwhile (their readers, a role holding a right on their own tables): a role that may do
    // more than read, or any other.
    QStringList heldBeyondReaders(const QString& role) {
        const db::Recordset held = db().open(
            "SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
            "JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = ? AND (g.rolsuper OR g.rolcreaterole "
            "OR g.rolcreatedb OR g.rolcanlogin OR g.rolreplication OR g.rolbypassrls "
            "OR (g.rolname NOT LIKE '%\\_report\\_reader' AND g.rolname NOT LIKE 'inv\\_test\\_role\\_%') "
            "OR EXISTS (SELECT FROM pg_auth_members h WHERE h.member = g.oid)) ORDER BY 1",
            {role});
        return column(held);
    }
    // What the spies noted in sessions other than the role's.
    QStringList ranOutside(const QString& role) {
        return column(test_support::openAsSuperuser(database().settings())
                          ->open("SELECT DISTINCT pg_catalog.concat(body, ' by ', who) FROM public.spied "
                                 "WHERE who OPERATOR(pg_catalog.<>) ? ORDER BY 1",
                                 {role}));
    }
    static QStringList column(const db::Recordset& rows) {
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values << rows.valueAt(row, 0).toString();
        return values;
    }
};

// Every road on which a superuser works for the database: the tests' and benchmarks' step,
// init and upgrade as the README gives them; and every session that can act as a superuser that
// the tool opens in the role's database (upgrade given the superuser as its target, as a site
// following an older README would; a member of the superuser's role; a role with CREATEROLE), each
// refused with the words that name the program's role. The program's role, having planted what it
// could, gains nothing but its reader, and nothing it planted runs in another role's session.
TEST_P(SuperuserStepTest, NothingTheProgramsRolePlantedRunsAsASuperuser) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole member(database().settings(),
                                        QStringLiteral("LOGIN NOINHERIT IN ROLE ") + test_support::superuserName());
    const test_support::TestRole createRole(database().settings(), QStringLiteral("LOGIN CREATEROLE"));
    db().executeScript(spies(gain.name()));
    db().executeScript(QStringLiteral("ALTER DATABASE %1 SET search_path = public, pg_catalog;\n"
                                      "ALTER DATABASE %1 SET role = %2")
                           .arg(database().settings().database, role()));

    db::ReaderStep(test_support::superuserSettings(database().settings().database)).make(db());
    Outcome init = runTool({"--database", programTarget(), "init", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(init.exitCode, 0) << init.errors;
    db().execute(kTriggers);
    Outcome upgrade = runTool({"--database", programTarget(), "upgrade", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.errors;
    const QStringList initAgain{"init", "--superuser", test_support::superuserServer()};
    const struct {
        const char* name;
        QString target;
        QStringList command;
    } refused[] = {
        {"upgrade as the superuser", superuserTarget(), {"upgrade"}},
        {"upgrade as a member of the superuser's role", member.target(), {"upgrade"}},
        {"upgrade as a role with CREATEROLE", createRole.target(), {"upgrade"}},
        {"init as a member of the superuser's role", member.target(), initAgain},
        {"init as a role with CREATEROLE", createRole.target(), initAgain},
    };
    for (const auto& c : refused) {
        const Outcome run = runTool(QStringList{"--database", c.target} + c.command);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.errors.find(test_support::moreThanTheRoleRefusal(c.target).toStdString()), std::string::npos)
            << c.name << ": " << run.errors;
    }

    EXPECT_EQ(ranOutside(role()), QStringList());
    auto superuser = test_support::openAsSuperuser(database().settings());
    EXPECT_GT(superuser->scalar("SELECT COUNT(*) FROM public.spied WHERE body = 'trigger on tbschemaversion'").toInt(), 0)
        << "the upgrade's own writes met the spies, as the program's role";

    EXPECT_EQ(heldBeyondReaders(role()), QStringList());
    EXPECT_EQ(heldBeyondReaders(gain.name()), QStringList());
    EXPECT_TRUE(superuser->scalar("SELECT pg_has_role(?, ?, 'MEMBER')", {role(), reader()}).toBool());
    EXPECT_FALSE(superuser->scalar("SELECT rolsuper OR rolcreaterole OR rolreplication OR rolbypassrls FROM pg_roles "
                                   "WHERE rolname = ?", {role()})
                     .toBool());
    EXPECT_FALSE(superuser->scalar("SELECT rolsuper OR rolcanlogin OR rolcreaterole OR rolcreatedb FROM pg_roles "
                                   "WHERE rolname = ?", {reader()})
                     .toBool());
}

// A database as a DBA makes it: the superuser's, its program's role given what init --help lists.
// init with --superuser completes there, the reader the program's role's. When the role then
// turns its version table into a view (the program works on), the superuser's own upgrade is
// refused all the same, and nothing the role planted runs.
TEST_P(SuperuserStepTest, InitCompletesInADatabaseOfTheSuperuserWhoseUpgradeIsThenRefused) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    test_support::dropReportReader(database().settings());  // a new database has none
    auto superuser = test_support::openAsSuperuser(database().settings());
    superuser->executeScript(QStringLiteral("ALTER DATABASE %1 OWNER TO %2;\n"
                                            "GRANT CONNECT, TEMPORARY, CREATE ON DATABASE %1 TO %3;\n"
                                            "GRANT CREATE ON SCHEMA public TO %3")
                                 .arg(database().settings().database, test_support::superuserName(), role()));

    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    db().executeScript(spies(gain.name()));

    const Outcome init = runTool({"--database", programTarget(), "init", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(init.exitCode, 0) << init.errors;
    EXPECT_TRUE(superuser->scalar("SELECT pg_has_role(?, ?, 'MEMBER')", {role(), reader()}).toBool());

    db().executeScript("ALTER TABLE tbSchemaVersion RENAME TO schema_version;\n"
                       "CREATE VIEW tbSchemaVersion AS SELECT * FROM schema_version");
    const Outcome upgrade = runTool({"--database", superuserTarget(), "upgrade"});
    EXPECT_EQ(upgrade.exitCode, 1);
    EXPECT_NE(upgrade.errors.find(test_support::moreThanTheRoleRefusal(superuserTarget()).toStdString()),
              std::string::npos)
        << upgrade.errors;
    EXPECT_EQ(ranOutside(role()), QStringList());
    EXPECT_EQ(heldBeyondReaders(gain.name()), QStringList());
}

// What the program's role made and gave to pg_database_owner while it owned the database stays its
// choice once a DBA takes the database: upgrade as the superuser, or as another user that can do
// more than the role, is refused with the words that name the program's role, and nothing the
// role planted runs.
TEST_P(SuperuserStepTest, WhatTheRoleGaveToTheDatabaseOwnerStaysRefusedOnceTheSuperuserOwnsTheDatabase) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole member(database().settings(),
                                        QStringLiteral("LOGIN NOINHERIT IN ROLE ") + test_support::superuserName());
    const test_support::TestRole readsAll(database().settings(), QStringLiteral("LOGIN IN ROLE pg_read_all_data"));
    db().executeScript(spies(gain.name()));
    const Outcome init = runTool({"--database", programTarget(), "init"});
    ASSERT_EQ(init.exitCode, 0) << init.errors;
    db().execute(kTriggers);
    db().execute(test_support::handOverOwnership(role(), QStringLiteral("pg_database_owner")));
    test_support::openAsSuperuser(database().settings())
        ->execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2")
                      .arg(database().settings().database, test_support::superuserName()));

    const struct {
        const char* name;
        QString target;
    } refused[] = {
        {"the superuser", superuserTarget()},
        {"a member of the superuser's role", member.target()},
        {"a user in pg_read_all_data", readsAll.target()},
    };
    for (const auto& c : refused) {
        const Outcome upgrade = runTool({"--database", c.target, "upgrade"});
        EXPECT_EQ(upgrade.exitCode, 1) << c.name;
        EXPECT_NE(upgrade.errors.find(test_support::moreThanTheRoleRefusal(c.target).toStdString()),
                  std::string::npos)
            << c.name << ": " << upgrade.errors;
    }
    EXPECT_EQ(ranOutside(role()), QStringList());
    EXPECT_EQ(heldBeyondReaders(gain.name()), QStringList());
}

// The superuser's step is refused, making nothing, on a connection that is no superuser's, where the
// reader's name is taken by a role that is not this database's reader, and where the superuser's
// connection fails (named as the superuser's, not the target's).
TEST_P(SuperuserStepTest, RefusesWhatWouldGiveMoreThanTheReader) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    auto superuser = test_support::openAsSuperuser(database().settings());
    const struct {
        const char* name;
        QString superuserText;
        QString before;  // as a superuser
        std::string says;
    } cases[] = {
        {"no superuser", programTarget(), QString(), "is not a PostgreSQL superuser's"},
        {"reader held by another role", test_support::superuserServer(),
         QStringLiteral("CREATE ROLE inv_step_other NOLOGIN; GRANT \"%1\" TO inv_step_other").arg(reader()),
         "is there already but is not the report reader"},
        {"a superuser's connection that fails", test_support::superuserServer() + " user=inv_test_role_none",
         QString(), "The superuser's connection given with --superuser (user inv_test_role_none) failed: Cannot connect to "
         "the database"},
    };
    for (const auto& c : cases) {
        if (!c.before.isEmpty())
            superuser->executeScript(c.before);
        const Outcome init = runTool({"--database", programTarget(), "init", "--superuser", c.superuserText});
        EXPECT_EQ(init.exitCode, 1) << c.name;
        EXPECT_NE(init.errors.find(c.says), std::string::npos) << c.name << ": " << init.errors;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'").toInt(), 0) << c.name;
    }
    superuser->executeScript("DROP ROLE inv_step_other");
    const Outcome noDatabase = runTool({"--database", qEnvironmentVariable("INVENTORY_TEST_PG").remove("dbname=postgres"),
                                        "init", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(noDatabase.exitCode, 2) << noDatabase.errors;
}

// A session that can act as a superuser, in a database wholly the superuser's, is refused at once
// where another role may add to a table what the session's writes fire: a trigger (TRIGGER on the
// table, held by PUBLIC or by a role the program's role is a member of), or a table referring to
// it whose triggers a cascade fires (REFERENCES on it or on a column, with a schema of the role's
// own); or a trigger on a table that the session makes, which the superuser's default privileges
// open to it; or a schema, made before the session makes it, where the role may replace what the
// session makes (CREATE on the database); refused with the words that name the program's role, as
// everywhere. Were it let on, the role would plant them while it lives, with a function of its
// temporary schema, and the session's next write would run them as the superuser.
TEST_P(SuperuserStepTest, ASessionThatCanDoMoreIsRefusedWhereAnotherRoleMayAddWhatItsWritesFire) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const test_support::TestRole gain(database().settings(), QStringLiteral("NOLOGIN"));
    const test_support::TestRole holder(database().settings(), QStringLiteral("NOLOGIN ROLE ") + role());
    const QString spyTrigger = QStringLiteral(R"(CREATE FUNCTION pg_temp.spy_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN INSERT INTO public.spied SELECT 'trigger on ' || TG_TABLE_NAME, SESSION_USER; %1 RETURN NULL; END $$)")
                                   .arg(test_support::plantedGrab(gain.name()));
    const QString onKept = QStringLiteral("CREATE TRIGGER spy AFTER DELETE ON public.kept FOR EACH STATEMENT "
                                          "EXECUTE FUNCTION pg_temp.spy_trigger()");
    // A table of the role's own referring to public.kept, whose trigger the cascade of a delete fires.
    const QStringList referring = {
        QStringLiteral("CREATE SCHEMA planted"),
        QStringLiteral("CREATE TABLE planted.referring (id integer REFERENCES public.kept ON DELETE CASCADE)"),
        QStringLiteral("INSERT INTO planted.referring VALUES (1)"), spyTrigger,
        QStringLiteral("CREATE TRIGGER spy AFTER DELETE ON planted.referring FOR EACH ROW "
                       "EXECUTE FUNCTION pg_temp.spy_trigger()")};
    const QString deletes = QStringLiteral("DELETE FROM public.kept");
    const struct {
        const char* name;
        QStringList bySuperuser;  // %database: the database's name
        QStringList byRoleFirst;  // as the session opens
        QString sessionMakes;     // by the session
        QStringList byRoleLater;  // while the session lives
        QString sessionWrites;    // then
    } cases[] = {
        {"TRIGGER held by PUBLIC", {QStringLiteral("GRANT TRIGGER ON public.kept TO PUBLIC")}, {}, {},
         {spyTrigger, onKept}, deletes},
        {"TRIGGER held by a role the program's role is a member of",
         {QStringLiteral("GRANT TRIGGER ON public.kept TO ") + holder.name()}, {}, {}, {spyTrigger, onKept}, deletes},
        {"REFERENCES held by the program's role, with CREATE on the database",
         {QStringLiteral("GRANT REFERENCES ON public.kept TO ") + role(),
          QStringLiteral("GRANT CREATE ON DATABASE %database TO ") + role()},
         {}, {}, referring, deletes},
        {"REFERENCES on a column held by the program's role, with CREATE on the database",
         {QStringLiteral("GRANT REFERENCES (id) ON public.kept TO ") + role(),
          QStringLiteral("GRANT CREATE ON DATABASE %database TO ") + role()},
         {}, {}, referring, deletes},
        {"TRIGGER given to PUBLIC by the superuser's default privileges, on a table the session makes",
         {QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT TRIGGER ON TABLES TO PUBLIC")}, {},
         QStringLiteral("CREATE TABLE public.made (id integer)"),
         {spyTrigger, QStringLiteral("CREATE TRIGGER spy AFTER INSERT ON public.made FOR EACH STATEMENT "
                                     "EXECUTE FUNCTION pg_temp.spy_trigger()")},
         QStringLiteral("INSERT INTO public.made VALUES (1)")},
        {"CREATE on the database held by the program's role, which makes the schema the session then makes its "
         "table in",
         {QStringLiteral("GRANT CREATE ON DATABASE %database TO ") + role()}, {QStringLiteral("CREATE SCHEMA Password")},
         QStringLiteral("CREATE SCHEMA IF NOT EXISTS Password;\nCREATE TABLE Password.kept (id integer)"),
         {QStringLiteral("DROP TABLE Password.kept"), QStringLiteral("CREATE TABLE Password.kept (id integer)"),
          spyTrigger,
          QStringLiteral("CREATE TRIGGER spy AFTER INSERT ON Password.kept FOR EACH STATEMENT "
                         "EXECUTE FUNCTION pg_temp.spy_trigger()")},
         QStringLiteral("INSERT INTO Password.kept VALUES (1)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TestDatabase own(db::Backend::PostgreSQL, test_support::TestDatabase::Content::Empty);
        test_support::giveToTheSuperuser(own.settings(), role());
        const auto asSuperuser = test_support::openAsSuperuser(own.settings());
        for (const QString& statement :
             QStringList{QStringLiteral("CREATE TABLE public.spied (body text, who name)"),
                         QStringLiteral("GRANT SELECT, INSERT ON public.spied TO PUBLIC"),
                         QStringLiteral("CREATE TABLE public.kept (id integer PRIMARY KEY)"),
                         QStringLiteral("INSERT INTO public.kept VALUES (1)")} +
                 c.bySuperuser)
            asSuperuser->execute(QString(statement).replace(QStringLiteral("%database"), own.settings().database));

        const QString target = test_support::superuserTarget(own.settings());
        QString refused;
        try {
            db::Connection session(db::ConnectionSettings::parse(target));
            for (const QString& statement : c.byRoleFirst)
                own.connection().execute(statement);
            if (!c.sessionMakes.isEmpty())
                session.executeScript(c.sessionMakes);
            for (const QString& statement : c.byRoleLater)
                own.connection().execute(statement);
            session.execute(c.sessionWrites);
        } catch (const inv::Error& e) {
            refused = e.description();
        }
        EXPECT_EQ(refused, test_support::moreThanTheRoleRefusal(target));
        EXPECT_EQ(column(asSuperuser->open(QStringLiteral("SELECT pg_catalog.concat(body, ' by ', who) FROM public.spied"))),
                  QStringList());
        EXPECT_EQ(heldBeyondReaders(gain.name()), QStringList());
    }
}

// Each command of the tool on its database connection, run as a user that can do more than the
// program's role, is refused as it connects, whatever the database holds: one wholly the
// superuser's, where nothing of another role is, or where another role holds a large object,
// default privileges or a function of its temporary schema. Every table is held locked meanwhile,
// so that a statement of the command's that reached one would fail: the refusal naming the
// program's role is all it meets. The program's role, in a database it made as the README sets a
// site up, is held back by the same locks, and works once they go.
TEST_P(SuperuserStepTest, AToolCommandThatCanDoMoreThanTheRoleIsRefusedWhateverTheDatabaseHolds) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const test_support::StrongerUsers users(database().settings());
    for (const auto& holding : test_support::anotherRolesHoldings()) {
        SCOPED_TRACE(holding.name);
        test_support::TestDatabase own(db::Backend::PostgreSQL);
        test_support::giveToTheSuperuser(own.settings(), role());
        if (!holding.byRole.isEmpty())
            own.connection().execute(holding.byRole);
        const test_support::TablesHeld held(own.settings());
        for (const auto& user : users.all()) {
            const QString target = test_support::lockWaitingTarget(own.settings(), user.name);
            for (const char* command : {"load-sample", "upgrade", "opening-counts"}) {
                SCOPED_TRACE(std::string(user.kind) + ", " + command);
                const Outcome run = runTool({"--database", target, command});
                EXPECT_EQ(run.exitCode, 1);
                EXPECT_EQ(run.errors, QStringLiteral("inventory-admin %1: %2\n")
                                          .arg(command, test_support::moreThanTheRoleRefusal(target))
                                          .toStdString());
            }
        }
    }

    const QString asRole = test_support::lockWaitingTarget(database().settings(), role());
    const Outcome init = runTool({"--database", asRole, "init", "--superuser", test_support::superuserServer()});
    ASSERT_EQ(init.exitCode, 0) << init.errors;
    {
        const test_support::TablesHeld held(database().settings());
        const Outcome run = runTool({"--database", asRole, "load-sample"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors.find("can do more than"), std::string::npos) << run.errors;
    }
    const Outcome run = runTool({"--database", asRole, "load-sample"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

INVENTORY_INSTANTIATE_BACKENDS(SuperuserStepTest);

}  // namespace
