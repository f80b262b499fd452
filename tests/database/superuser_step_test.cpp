#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;

namespace {

// What the program's role may plant in its own database to get a superuser to run its code:
// spies that note whose session ran them (a superuser's could SET ROLE back to it) and then do
// what the thing they stand in for does. Database settings that put public first in the search
// path and make every session start as the program's role make them shadow pg_catalog's.
const char* const kSpies = R"(
CREATE TABLE public.spied (body text, superuser boolean);
GRANT ALL ON public.spied TO PUBLIC;
CREATE FUNCTION public.spy(body text) RETURNS void LANGUAGE sql AS $$
    INSERT INTO public.spied SELECT body, r.rolsuper FROM pg_catalog.pg_roles r
    WHERE r.rolname OPERATOR(pg_catalog.=) SESSION_USER $$;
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
CREATE FUNCTION public.name_equal(name, name) RETURNS boolean LANGUAGE sql AS $$
    SELECT public.spy('='); SELECT pg_catalog.nameeq($1, $2) $$;
CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, FUNCTION = public.name_equal);
CREATE FUNCTION public.text_concat(text, text) RETURNS text LANGUAGE sql AS $$
    SELECT public.spy('||'); SELECT pg_catalog.textcat($1, $2) $$;
CREATE OPERATOR public.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = public.text_concat);
CREATE FUNCTION public.spy_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN PERFORM public.spy('trigger on ' || TG_TABLE_NAME); RETURN NULL; END $$;
)";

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
    // The roles the role holds beyond report readers (other tests give it theirs meanwhile): a
    // role that may do more than read, or any that is no reader.
    QStringList heldBeyondReaders(const QString& role) {
        const db::Recordset held = db().open(
            "SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
            "JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = ? AND (g.rolsuper OR g.rolcreaterole "
            "OR g.rolcreatedb OR g.rolcanlogin OR g.rolreplication OR g.rolbypassrls "
            "OR g.rolname NOT LIKE '%\\_report\\_reader') ORDER BY 1",
            {role});
        QStringList names;
        for (int row = 0; row < held.recordCount(); ++row)
            names << held.valueAt(row, 0).toString();
        return names;
    }
};

// Every road on which a superuser works for the database: the tests' and benchmarks' step,
// init and upgrade as the README gives them, and upgrade given the superuser as its target (a
// site following an older README). The program's role, having planted what it could, gains
// nothing but its reader, and nothing it planted runs as a superuser.
TEST_P(SuperuserStepTest, NothingTheProgramsRolePlantedRunsAsASuperuser) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    if (test_support::superuserServer() == qEnvironmentVariable("INVENTORY_TEST_PG"))
        GTEST_SKIP() << "the program's role is the superuser itself";
    db().executeScript(kSpies);
    db().executeScript(QStringLiteral("ALTER DATABASE %1 SET search_path = public, pg_catalog;\n"
                                      "ALTER DATABASE %1 SET role = %2")
                           .arg(database().settings().database, role()));

    db::ReadOnlyReads::giveReader(db::ConnectionSettings::parse(superuserTarget()));
    Outcome init = runTool({"--database", programTarget(), "init", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(init.exitCode, 0) << init.errors;
    db().execute(kTriggers);
    Outcome upgrade = runTool({"--database", programTarget(), "upgrade", "--superuser", test_support::superuserServer()});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.errors;
    const Outcome asSuperuser = runTool({"--database", superuserTarget(), "upgrade"});
    EXPECT_EQ(asSuperuser.exitCode, 1);
    EXPECT_NE(asSuperuser.errors.find("signs on as a PostgreSQL superuser, but the database is the role " +
                                      role().toStdString() + "'s"),
              std::string::npos)
        << asSuperuser.errors;

    auto superuser = test_support::openAsSuperuser(database().settings());
    superuser->executeScript("SET search_path TO pg_catalog");
    const db::Recordset ranAsSuperuser =
        superuser->open("SELECT DISTINCT body FROM public.spied WHERE superuser ORDER BY body");
    QStringList bodies;
    for (int row = 0; row < ranAsSuperuser.recordCount(); ++row)
        bodies << ranAsSuperuser.valueAt(row, 0).toString();
    EXPECT_EQ(bodies, QStringList()) << "planted bodies run by a superuser";
    EXPECT_GT(superuser->scalar("SELECT COUNT(*) FROM public.spied WHERE body = 'trigger on tbschemaversion'").toInt(), 0)
        << "the upgrade's own writes met the spies, as the program's role";

    EXPECT_EQ(heldBeyondReaders(role()), QStringList());
    EXPECT_TRUE(superuser->scalar("SELECT pg_has_role(?, ?, 'MEMBER')", {role(), reader()}).toBool());
    EXPECT_FALSE(superuser->scalar("SELECT rolsuper OR rolcreaterole OR rolreplication OR rolbypassrls FROM pg_roles "
                                   "WHERE rolname = ?", {role()})
                     .toBool());
    EXPECT_FALSE(superuser->scalar("SELECT rolsuper OR rolcanlogin OR rolcreaterole OR rolcreatedb FROM pg_roles "
                                   "WHERE rolname = ?", {reader()})
                     .toBool());
}

// The superuser's step is refused, making nothing, on a connection that is no superuser's, and
// where the reader's name is taken by a role that is not this database's reader.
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

INVENTORY_INSTANTIATE_BACKENDS(SuperuserStepTest);

}  // namespace
