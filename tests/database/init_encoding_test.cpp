#include "database/Schema.h"
#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

namespace {

using tool_run::runTool;

class InitEncodingTest : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

// A database of the test's own beside the fixture's, made by the program's role in an encoding,
// and dropped with its report reader whatever the test found.
class OwnDatabase {
public:
    OwnDatabase(db::Connection& program, const QString& name, const QString& encoding) : name_(name) {
        program.executeScript(QStringLiteral("CREATE DATABASE %1 ENCODING '%2' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0")
                                  .arg(name, encoding));
    }
    ~OwnDatabase() {
        db::Connection server(test_support::superuserSettings());
        server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        server.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ReadOnlyReads::readerName(name_)));
    }
    OwnDatabase(const OwnDatabase&) = delete;
    OwnDatabase& operator=(const OwnDatabase&) = delete;
    QString target() const { return qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") + name_; }

private:
    QString name_;
};

// init refuses a database that does not keep its texts in UTF8 before it does anything, naming the
// encoding and the statement that makes one in UTF8; an init that fails once the reader was made
// (the database holds a table of the schema already) drops that reader again: neither leaves a
// table or a role behind. A database in UTF8 is made as before, with its reader.
TEST_P(InitEncodingTest, InitLeavesNothingBehindWhereItMakesNoDatabase) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file keeps its texts in UTF8";
    const QString role = db().scalar("SELECT CURRENT_USER").toString();
    const struct {
        const char* name;
        const char* encoding;
        const char* before;
        int exitCode;
        const char* says;
    } cases[] = {
        {"ascii", "SQL_ASCII", "", 1, "keeps its texts in the encoding SQL_ASCII"},
        {"taken", "UTF8", "CREATE TABLE tbSchemaVersion (Version INTEGER)", 1, "already holds an inventory schema"},
        {"utf8", "UTF8", "", 0, "Created the inventory database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = database().settings().database + QStringLiteral("_") + QLatin1String(c.name);
        const OwnDatabase own(db(), name, QLatin1String(c.encoding));
        if (*c.before)
            db::Connection(db::ConnectionSettings::parse(own.target())).executeScript(QLatin1String(c.before));
        const tool_run::Outcome init =
            runTool({"--database", own.target(), "init", "--superuser", test_support::superuserServer()});
        EXPECT_EQ(init.exitCode, c.exitCode) << init.errors;
        EXPECT_NE((init.errors + init.output).find(c.says), std::string::npos) << init.errors;
        if (c.exitCode != 0 && QLatin1String(c.encoding) != QLatin1String("UTF8"))
            EXPECT_NE(init.errors.find(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' LC_COLLATE 'C' "
                                                      "LC_CTYPE 'C' TEMPLATE template0;")
                                           .arg(name, role)
                                           .toStdString()),
                      std::string::npos)
                << init.errors;
        db::Connection made(db::ConnectionSettings::parse(own.target()));
        EXPECT_EQ(made.scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'").toInt() > 1, c.exitCode == 0);
        EXPECT_EQ(made.scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {db::ReadOnlyReads::readerName(name)})
                      .toInt(),
                  c.exitCode == 0 ? 1 : 0);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(InitEncodingTest);

}  // namespace
