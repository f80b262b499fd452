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

// The database's reports read as its own reader.
void expectReadsThroughItsOwnReader(const OwnDatabase& own) {
    SCOPED_TRACE(own.name().toStdString());
    db::Connection program(db::ConnectionSettings::parse(own.target()));
    const db::ReadOnlyReads readOnly(program);
    const db::Recordset read =
        readOnly.open(QStringLiteral("SELECT current_user, COUNT(*) FROM tbInvent"), {}, {.rows = 1});
    EXPECT_EQ(read.valueAt(0, 0).toString().toStdString(), db::ReadOnlyReads::readerName(own.name()).toStdString());
    EXPECT_EQ(read.valueAt(0, 1).toInt(), 0);
}

// What a case gave the reader or made in the fixture's database, as the superuser there: the
// reader then goes with its own database.
void dropWhatACaseLeftElsewhere(db::Connection& superuserElsewhere, const QString& reader) {
    if (superuserElsewhere.scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {reader}).toInt() > 0)
        superuserElsewhere.execute(QStringLiteral("DROP OWNED BY %1").arg(reader));
    superuserElsewhere.execute(QStringLiteral("DROP TABLE IF EXISTS inv_payroll"));
}

// init --superuser makes the report reader, or takes a role of its name only when it is nobody
// else's: one that owns a table in another database, was granted one there, or may connect to
// another database is refused, naming it, what makes it another's and who owns that, and granted
// nothing; a refusal never asks for another name of the database. And an init that fails, refused so,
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
        QStringList names = {};          // what makes the role another's, and who owns it
    } cases[] = {
        {"a role that owns a table in another database", true,
         {payroll, QStringLiteral("ALTER TABLE inv_payroll OWNER TO %reader")}, "", "",
         "is there already but is not the report reader",
         {QStringLiteral("it owns the pg_class object"), QStringLiteral(" in the database %1").arg(elsewhere)}},
        {"a role that was granted a table in another database", true,
         {payroll, QStringLiteral("GRANT SELECT, INSERT ON inv_payroll TO %reader")}, "", "",
         "is there already but is not the report reader",
         {QStringLiteral("it was granted rights on the pg_class object"),
          QStringLiteral(" in the database %1 by its owner %2").arg(elsewhere, test_support::superuserName())}},
        {"a role that may connect to another database", true,
         {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %reader").arg(elsewhere)}, "", "",
         "is there already but is not the report reader",
         {QStringLiteral("it was granted rights on database %1 by its owner %2").arg(elsewhere, program)}},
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
            for (const QString& named : c.names)
                EXPECT_NE(init.errors.find(named.toStdString()), std::string::npos) << init.errors;
            EXPECT_EQ(init.errors.find("another name"), std::string::npos) << init.errors;
            EXPECT_FALSE(member);
            EXPECT_EQ(catalogue(*superuser, reader, program).join('\n').toStdString(), before.join('\n').toStdString());
        }
        dropWhatACaseLeftElsewhere(*superuserElsewhere, reader);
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
        for (const OwnDatabase* own : {&site, &copy})
            expectReadsThroughItsOwnReader(*own);
        EXPECT_EQ(db::Connection(test_support::superuserSettings(copy.name()))
                      .scalar("SELECT COUNT(*) FROM pg_shdepend WHERE dbid = (SELECT oid FROM pg_database "
                               "WHERE datname = current_database()) AND refobjid = ?::regrole",
                               {db::ReadOnlyReads::readerName(site.name())})
                      .toInt(),
                  0);
    }
}

// A site's reader stays its reader whatever other roles grant it: a grant by a role that owns
// something, on its own table in the site or in another database, on its temporary table while its
// session lasts, or on another database, leaves upgrade --superuser of the site working and its
// reports reading through that reader. What still makes the role another's (a grant where the
// site names no reader, it owns something, another role holds it) is refused, named with who owns
// what it was granted, and never by asking for another name of the site.
TEST_P(InitReaderTest, OtherRolesGrantsLeaveTheSiteItsReader) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString program = db().scalar("SELECT CURRENT_USER").toString();
    const QString elsewhere = database().settings().database;
    const test_support::TestRole other(database().settings(), QStringLiteral("NOLOGIN"));
    const QString payroll = QStringLiteral("CREATE TABLE inv_payroll (salary numeric)");
    const QString asOther = QStringLiteral("SET ROLE %other");
    const QString grant = QStringLiteral("GRANT SELECT ON inv_payroll TO %reader");
    const QString asSuperuser = QStringLiteral("RESET ROLE");
    const QStringList othersTable{payroll, QStringLiteral("ALTER TABLE inv_payroll OWNER TO %other"), asOther, grant,
                                  asSuperuser};
    const struct {
        const char* name;
        bool inSite;  // or in another database, as the superuser (%other, %reader, %site, %program: the names)
        QStringList statements;
        QString says;  // "": upgrade --superuser completes
    } cases[] = {
        {"another role's own table in the site", true, othersTable, {}},
        {"another role's own table in another database", false, othersTable, {}},
        {"another role's temporary table, while its session lasts", true,
         {asOther, QStringLiteral("CREATE TEMPORARY TABLE inv_payroll (salary numeric)"), grant, asSuperuser},
         {}},
        {"the superuser's own table in another database", false, {payroll, grant}, {}},
        {"another database it may connect to", false,
         {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %reader").arg(elsewhere)}, {}},
        {"another role's own table in the site, which names no reader", true,
         othersTable + QStringList{QStringLiteral("SET ROLE %program"),
                                   QStringLiteral("DROP FUNCTION public.inv_report_reader()"), asSuperuser},
         QStringLiteral("it was granted rights on table public.inv_payroll in the database %site by its owner %other")},
        {"a table of the site given to the reader", true,
         {payroll, QStringLiteral("ALTER TABLE inv_payroll OWNER TO %reader")},
         QStringLiteral("it owns table public.inv_payroll in the database %site")},
        {"the reader given to another role", true, {QStringLiteral("GRANT %reader TO %other")},
         QStringLiteral("the role %other holds it")},
    };
    const auto superuserElsewhere = test_support::openAsSuperuser(database().settings());
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnDatabase site(db(), elsewhere + QStringLiteral("_granted_%1").arg(++number), QStringLiteral("UTF8"));
        const QString reader = db::ReadOnlyReads::readerName(site.name());
        const tool_run::Outcome init =
            runTool({"--database", site.target(), "init", "--superuser", test_support::superuserServer()});
        ASSERT_EQ(init.exitCode, 0) << init.errors;
        const auto named = [&](const QString& text) {
            return QString(text)
                .replace(QStringLiteral("%other"), other.name())
                .replace(QStringLiteral("%reader"), reader)
                .replace(QStringLiteral("%site"), site.name())
                .replace(QStringLiteral("%program"), program);
        };
        // Open until the upgrade is done: a temporary table lasts as long as its session.
        const auto superuserInSite = superuserIn(site, false);
        for (const QString& statement : c.statements)
            (c.inSite ? *superuserInSite : *superuserElsewhere).execute(named(statement));

        const tool_run::Outcome upgrade =
            runTool({"--database", site.target(), "upgrade", "--superuser", test_support::superuserServer()});
        if (c.says.isEmpty()) {
            EXPECT_EQ(upgrade.exitCode, 0) << upgrade.errors;
            expectReadsThroughItsOwnReader(site);
        } else {
            EXPECT_EQ(upgrade.exitCode, 1);
            EXPECT_NE(upgrade.errors.find(named(c.says).toStdString()), std::string::npos) << upgrade.errors;
            EXPECT_EQ(upgrade.errors.find("another name"), std::string::npos) << upgrade.errors;
        }
        dropWhatACaseLeftElsewhere(*superuserElsewhere, reader);
    }
}

// A copy that the superuser made with CREATE DATABASE ... TEMPLATE is the superuser's, where the
// program's role may make nothing: upgrade --superuser of it is refused before anything is made,
// naming the ALTER DATABASE that gives it to the program's role, its name quoted as it needs, and
// the server's roles and rights are as they were. That statement run word for word, the upgrade
// gives the copy a reader of its own, which its reports read through; the site keeps its own.
TEST_P(InitReaderTest, ACopyTheSuperuserMadeIsUpgradedOnceItIsTheProgramsRoles) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString program = db().scalar("SELECT CURRENT_USER").toString();
    const QString name = database().settings().database;
    const OwnDatabase site(db(), name + QStringLiteral("_site"), QStringLiteral("UTF8"));
    const tool_run::Outcome init =
        runTool({"--database", site.target(), "init", "--superuser", test_support::superuserServer()});
    ASSERT_EQ(init.exitCode, 0) << init.errors;
    const OwnDatabase copy(name + QStringLiteral("_Copy"));
    db::Connection(test_support::superuserSettings())
        .execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                     .arg(db::quotedIdentifier(copy.name()), db::quotedIdentifier(site.name())));
    const auto superuser = superuserIn(copy, false);
    const auto catalogues = [&] {
        return (catalogue(*superuser, db::ReadOnlyReads::readerName(copy.name()), program) +
                catalogue(*superuser, db::ReadOnlyReads::readerName(site.name()), program))
            .join('\n')
            .toStdString();
    };
    const std::string before = catalogues();

    const QStringList upgrade{"--database", copy.target(), "upgrade", "--superuser", test_support::superuserServer()};
    const tool_run::Outcome refused = runTool(upgrade);
    EXPECT_EQ(refused.exitCode, 1);
    const QString step =
        QStringLiteral("ALTER DATABASE %1 OWNER TO %2;").arg(db::quotedIdentifier(copy.name()), program);
    EXPECT_NE(refused.errors.find("\n  " + step.toStdString() + "\n"), std::string::npos) << refused.errors;
    EXPECT_EQ(catalogues(), before);

    db::Connection(test_support::superuserSettings()).execute(step);
    const tool_run::Outcome followed = runTool(upgrade);
    EXPECT_EQ(followed.exitCode, 0) << followed.errors;
    expectReadsThroughItsOwnReader(copy);
    expectReadsThroughItsOwnReader(site);
}

INVENTORY_INSTANTIATE_BACKENDS(InitReaderTest);

}  // namespace
