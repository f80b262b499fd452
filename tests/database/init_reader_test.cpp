#include "database/OwnDatabase.h"
#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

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
// its default privileges, and everything on the server that refers to the reader.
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

// init --superuser makes the report reader, or takes a role of its name only when it is nobody
// else's: one that owns a table in another database, was granted one there, or may connect to
// another database is refused, naming it, and granted nothing. And an init that fails, refused so
// or unable to make the tables, leaves the server as it found it: no role, membership or grant of
// set_config made or changed, whether the reader was there or not.
TEST_P(InitReaderTest, TheSuperusersStepTakesNoRoleOfAnothersAndAFailedInitChangesNothing) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString program = db().scalar("SELECT CURRENT_USER").toString();
    const QString elsewhere = database().settings().database;
    const auto superuserElsewhere = test_support::openAsSuperuser(database().settings());
    const QString payroll = QStringLiteral("CREATE TABLE inv_payroll (salary numeric)");
    const struct {
        const char* name;
        bool readerThere;       // a role of the reader's name, NOLOGIN, made by the superuser
        QStringList elsewhere;  // then as the superuser in another database (%reader: the role)
        const char* planted;    // by the program's role in the database, before init
        std::string says;       // "": init completes
    } cases[] = {
        {"a role that owns a table in another database", true,
         {payroll, QStringLiteral("ALTER TABLE inv_payroll OWNER TO %reader")}, "",
         "is there already but is not the report reader"},
        {"a role that was granted a table in another database", true,
         {payroll, QStringLiteral("GRANT SELECT, INSERT ON inv_payroll TO %reader")}, "",
         "is there already but is not the report reader"},
        {"a role that may connect to another database", true,
         {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %reader").arg(elsewhere)}, "",
         "is there already but is not the report reader"},
        {"a role that is nobody's, where the tables cannot be made", true, {},
         "CREATE TABLE tbHospitalInfo (Company INTEGER)", "(42P07)"},
        {"no role, where the tables cannot be made", false, {}, "CREATE TABLE tbHospitalInfo (Company INTEGER)",
         "(42P07)"},
        {"a role that is nobody's", true, {}, "", ""},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnDatabase own(db(), elsewhere + QStringLiteral("_%1").arg(++number), QStringLiteral("UTF8"));
        const QString reader = db::ReadOnlyReads::readerName(own.name());
        db::ConnectionSettings inOwn = database().settings();
        inOwn.database = own.name();
        const auto superuser = test_support::openAsSuperuser(inOwn);
        if (c.readerThere)
            superuser->execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(reader));
        for (const QString& statement : c.elsewhere)
            superuserElsewhere->execute(QString(statement).replace(QStringLiteral("%reader"), reader));
        if (*c.planted)
            db::Connection(db::ConnectionSettings::parse(own.target())).execute(QLatin1String(c.planted));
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

INVENTORY_INSTANTIATE_BACKENDS(InitReaderTest);

}  // namespace
