#include "database/OwnDatabase.h"
#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/ReaderStep.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <memory>
#include <optional>

namespace {

using database_test::OwnDatabase;
using tool_run::runTool;

class InitReaderTest : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

// What init --superuser of a database may change on the server, read as a superuser in that
// database: the reader's and the program's role, the memberships of the reader and those of the
// program's role in roles that other tests do not make meanwhile, who may call set_config there,
// its default privileges, the rights on the database and its schemas, and everything on the server
// that refers to the reader.
QStringList catalogue(db::Connection& superuser, const QString& reader, const QString& program) {
    const struct {
        const char* query;
        db::Params params;
    } reads[] = {
        {"SELECT rolname, rolsuper, rolinherit, rolcreaterole, rolcreatedb, rolcanlogin, rolreplication, rolbypassrls "
         "FROM pg_roles WHERE rolname IN (?, ?) ORDER BY rolname",
         {reader, program}},
        {"WITH given (reader, program) AS (SELECT ?::name, ?::name) "
         "SELECT 'member', pg_get_userbyid(m.roleid), pg_get_userbyid(m.member), m.admin_option "
         "FROM pg_auth_members m, given g WHERE pg_get_userbyid(m.roleid) = g.reader OR pg_get_userbyid(m.member) = g.reader "
         "OR (pg_get_userbyid(m.member) = g.program AND pg_get_userbyid(m.roleid) NOT LIKE 'inv\\_%') ORDER BY 2, 3",
         {reader, program}},
        {"SELECT 'set_config', COALESCE(proacl::text, 'as the server has it') FROM pg_proc "
         "WHERE oid = 'pg_catalog.set_config(text, text, boolean)'::regprocedure",
         {}},
        {"SELECT 'default privileges', pg_get_userbyid(defaclrole), defaclnamespace, defaclobjtype, defaclacl::text "
         "FROM pg_default_acl ORDER BY 2, 3, 4",
         {}},
        {"SELECT 'database', COALESCE(datacl::text, 'as the server has it') FROM pg_database "
         "WHERE datname = current_database()",
         {}},
        {"SELECT 'schema', nspname, COALESCE(nspacl::text, 'as the server has it') FROM pg_namespace "
         "WHERE nspname !~ '^pg_' ORDER BY 2",
         {}},
        {"SELECT 'refers to the reader', dbid, classid::regclass::text, objid, objsubid, deptype FROM pg_shdepend "
         "WHERE refclassid = 'pg_authid'::regclass AND refobjid = (SELECT oid FROM pg_roles WHERE rolname = ?) "
         "ORDER BY 2, 3, 4, 5, 6",
         {reader}},
    };
    QStringList lines;
    for (const auto& read : reads) {
        const db::Recordset rows = superuser.open(QLatin1String(read.query), read.params);
        for (int row = 0; row < rows.recordCount(); ++row) {
            QStringList values;
            for (int column = 0; column < rows.fieldCount(); ++column)
                values << rows.valueAt(row, column).toString();
            lines << values.join(' ');
        }
    }
    return lines;
}

// A superuser's connection in `own`, where a role of the reader's name, NOLOGIN and nobody's, is
// made first when `readerThere`.
std::unique_ptr<db::Connection> superuserIn(const OwnDatabase& own, bool readerThere) {
    auto superuser = std::make_unique<db::Connection>(test_support::superuserSettings(own.name()));
    if (readerThere)
        superuser->execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(db::ReadOnlyReads::readerName(own.name())));
    return superuser;
}

// init --superuser makes the report reader, or takes a role of its name only when it is nobody
// else's: one that owns a table in another database, was granted one there, or may connect to
// another database is refused, naming it, and granted nothing. And an init that fails, refused so,
// unable to make the tables, or unable to grant the reader the tables once the superuser's step
// is done, leaves the server as it found it: no role, membership or right made or changed, whether
// the reader was there or not, and set_config's rights as unwritten as the server had them.
TEST_P(InitReaderTest, TheSuperusersStepTakesNoRoleOfAnothersAndAFailedInitChangesNothing) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString program = db().scalar("SELECT CURRENT_USER").toString();
    const QString elsewhere = database().settings().database;
    const auto superuserElsewhere = test_support::openAsSuperuser(database().settings());
    const QString payroll = QStringLiteral("CREATE TABLE inv_payroll (salary numeric)");
    // The program's role cannot replace it: the grants that follow the superuser's step fail.
    const char* const kReaderNamedBySuperuser =
        "CREATE FUNCTION public.inv_report_reader() RETURNS name LANGUAGE sql AS $$ SELECT 'nobody'::name $$";
    const struct {
        const char* name;
        bool readerThere;                // a role of the reader's name, NOLOGIN, made by the superuser
        QStringList elsewhere;           // then as the superuser in another database (%reader: the role)
        const char* planted;             // by the program's role in the database, before init
        const char* plantedBySuperuser;  // in the database, before init
        std::string says;                // "": init completes
    } cases[] = {
        {"a role that owns a table in another database", true,
         {payroll, QStringLiteral("ALTER TABLE inv_payroll OWNER TO %reader")}, "", "",
         "is there already but is not the report reader"},
        {"a role that was granted a table in another database", true,
         {payroll, QStringLiteral("GRANT SELECT, INSERT ON inv_payroll TO %reader")}, "", "",
         "is there already but is not the report reader"},
        {"a role that may connect to another database", true,
         {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %reader").arg(elsewhere)}, "", "",
         "is there already but is not the report reader"},
        {"a role that is nobody's, where the tables cannot be made", true, {},
         "CREATE TABLE tbHospitalInfo (Company INTEGER)", "", "(42P07)"},
        {"no role, where the tables cannot be made", false, {}, "CREATE TABLE tbHospitalInfo (Company INTEGER)", "",
         "(42P07)"},
        {"a role that is nobody's, where the reader cannot be granted the tables", true, {}, "", kReaderNamedBySuperuser,
         "permission denied (42501)"},
        {"no role, where the reader cannot be granted the tables", false, {}, "", kReaderNamedBySuperuser,
         "permission denied (42501)"},
        {"a role that is nobody's", true, {}, "", "", ""},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnDatabase own(db(), elsewhere + QStringLiteral("_%1").arg(++number), QStringLiteral("UTF8"));
        const QString reader = db::ReadOnlyReads::readerName(own.name());
        const auto superuser = superuserIn(own, c.readerThere);
        for (const QString& statement : c.elsewhere)
            superuserElsewhere->execute(QString(statement).replace(QStringLiteral("%reader"), reader));
        if (*c.planted)
            db::Connection(db::ConnectionSettings::parse(own.target())).execute(QLatin1String(c.planted));
        if (*c.plantedBySuperuser)
            superuser->execute(QLatin1String(c.plantedBySuperuser));
        const QStringList before = catalogue(*superuser, reader, program);

        const tool_run::Outcome init =
            runTool({"--database", own.target(), "init", "--superuser", test_support::superuserServer()});
        const bool member =
            superuser->scalar("SELECT pg_has_role(?::name, oid, 'MEMBER') FROM pg_roles WHERE rolname = ?", {program, reader})
                .toBool();
        if (c.says.empty()) {
            EXPECT_EQ(init.exitCode, 0) << init.errors;
            EXPECT_TRUE(member);
        } else {
            EXPECT_EQ(init.exitCode, 1);
            EXPECT_NE(init.errors.find(c.says), std::string::npos) << init.errors;
            if (c.says.find("report reader") != std::string::npos)
                EXPECT_NE(init.errors.find(reader.toStdString()), std::string::npos) << init.errors;
            EXPECT_FALSE(member);
            EXPECT_EQ(catalogue(*superuser, reader, program).join('\n').toStdString(), before.join('\n').toStdString());
        }
        if (c.readerThere)
            superuserElsewhere->execute(QStringLiteral("DROP OWNED BY %1").arg(reader));
        superuserElsewhere->execute(QStringLiteral("DROP TABLE IF EXISTS inv_payroll"));
    }
}

// From its check to its commit the superuser's step holds off every other session's change to the
// roles: a role of the reader's name made, let log in or given to another role meanwhile waits
// for the step (and here gives up), so the step makes or takes only what its check found, and its
// take-back leaves the server as it found it, the role that was nobody's still there.
TEST_P(InitReaderTest, NoRoleSlipsInBetweenTheSuperusersCheckAndItsGrant) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString program = db().scalar("SELECT CURRENT_USER").toString();
    const test_support::TestRole other(database().settings(), QStringLiteral("NOLOGIN"));
    const struct {
        const char* name;
        bool readerThere;       // a role of the reader's name, NOLOGIN, made by the superuser
        const char* meanwhile;  // by another session, between the check and the grant (%reader: the role)
    } cases[] = {
        {"a role of the name made, that may log in", false, "CREATE ROLE %reader LOGIN"},
        {"the role that is nobody's let log in", true, "ALTER ROLE %reader LOGIN"},
        {"the role that is nobody's given to another role", true, "GRANT %reader TO %other"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnDatabase own(db(), database().settings().database + QStringLiteral("_race_%1").arg(++number),
                              QStringLiteral("UTF8"));
        const QString reader = db::ReadOnlyReads::readerName(own.name());
        const auto superuser = superuserIn(own, c.readerThere);
        const QStringList before = catalogue(*superuser, reader, program);

        std::optional<inv::ErrorKind> meanwhileFailed;
        db::ReaderStep step(test_support::superuserSettings(own.name()), [&] {
            db::Connection another(test_support::superuserSettings(own.name()));
            another.executeScript(QStringLiteral("SET lock_timeout = '200ms'"));
            try {
                another.execute(QString(QLatin1String(c.meanwhile))
                                     .replace(QStringLiteral("%reader"), reader)
                                     .replace(QStringLiteral("%other"), other.name()));
            } catch (const inv::Error& e) {
                meanwhileFailed = e.kind();
            }
        });
        db::Connection programInOwn(db::ConnectionSettings::parse(own.target()));
        try {
            EXPECT_EQ(step.make(programInOwn), !c.readerThere);
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(meanwhileFailed, inv::ErrorKind::Busy);
        EXPECT_EQ(superuser
                      ->scalar("SELECT r.rolcanlogin::text || ' held by ' || string_agg(h.rolname, ' ') FROM pg_roles r "
                               "JOIN pg_auth_members m ON m.roleid = r.oid JOIN pg_roles h ON h.oid = m.member "
                               "WHERE r.rolname = ? GROUP BY r.rolcanlogin",
                               {reader})
                      .toString()
                      .toStdString(),
                  "false held by " + program.toStdString());
        step.undo();
        EXPECT_EQ(catalogue(*superuser, reader, program).join('\n').toStdString(), before.join('\n').toStdString());
    }
}

// A site's copy on the same server, made from it as a template or from a dump of it, holds the
// site's grants to the site's reader: upgrade --superuser of the site still takes that reader as
// its own, and of the copy gives the copy a reader of its own, which its reports then read through;
// the site's reader is left nothing in the copy.
TEST_P(InitReaderTest, ASiteAndItsCopyEachReadThroughTheirOwnReader) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const auto dumpInto = [](const OwnDatabase& site, const OwnDatabase& copy) {
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SITE"), site.target());
        environment.insert(QStringLiteral("COPY"), copy.target());
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("pg_dump --dbname=\"$SITE\" | "
                                                                                  "psql --quiet --dbname=\"$COPY\"")});
        ASSERT_TRUE(shell.waitForFinished(60000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    };
    const struct {
        const char* name;
        bool fromTemplate;  // or a dump of the site restored into a new database
    } cases[] = {
        {"CREATE DATABASE ... TEMPLATE", true},
        {"pg_dump | psql", false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = database().settings().database + QStringLiteral("_%1").arg(++number);
        const OwnDatabase site(db(), name + QStringLiteral("_site"), QStringLiteral("UTF8"));
        const tool_run::Outcome init =
            runTool({"--database", site.target(), "init", "--superuser", test_support::superuserServer()});
        ASSERT_EQ(init.exitCode, 0) << init.errors;
        const OwnDatabase copy = c.fromTemplate
                                     ? OwnDatabase(db(), name + QStringLiteral("_copy"), site)
                                     : OwnDatabase(db(), name + QStringLiteral("_copy"), QStringLiteral("UTF8"));
        if (!c.fromTemplate)
            dumpInto(site, copy);

        for (const OwnDatabase* own : {&site, &copy}) {
            const tool_run::Outcome upgrade =
                runTool({"--database", own->target(), "upgrade", "--superuser", test_support::superuserServer()});
            EXPECT_EQ(upgrade.exitCode, 0) << own->name().toStdString() << ": " << upgrade.errors;
        }
        for (const OwnDatabase* own : {&site, &copy}) {
            db::Connection program(db::ConnectionSettings::parse(own->target()));
            const db::ReadOnlyReads readOnly(program);
            const db::Recordset read =
                readOnly.open(QStringLiteral("SELECT current_user, COUNT(*) FROM tbInvent"), {}, {.rows = 1});
            EXPECT_EQ(read.valueAt(0, 0).toString().toStdString(), db::ReadOnlyReads::readerName(own->name()).toStdString());
            EXPECT_EQ(read.valueAt(0, 1).toInt(), 0);
        }
        EXPECT_EQ(db::Connection(test_support::superuserSettings(copy.name()))
                      .scalar("SELECT COUNT(*) FROM pg_shdepend WHERE dbid = (SELECT oid FROM pg_database "
                               "WHERE datname = current_database()) AND refobjid = ?::regrole",
                               {db::ReadOnlyReads::readerName(site.name())})
                      .toInt(),
                  0);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(InitReaderTest);

}  // namespace
