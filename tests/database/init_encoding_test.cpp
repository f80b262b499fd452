#include "database/Schema.h"
#include "database/OwnDatabase.h"
#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

namespace {

using database_test::OwnDatabase;
using tool_run::runTool;

class InitEncodingTest : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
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

// A database not in UTF8 that holds a site's data (restored there, say) is told how to copy it into
// a database in UTF8, which the message names, and never offered to be dropped; its tables stay
// as they were.
TEST_P(InitEncodingTest, ADatabaseNotInUtf8ThatHoldsDataIsToldToCopyItNeverToDropIt) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file keeps its texts in UTF8";
    const QString role = db().scalar("SELECT CURRENT_USER").toString();
    const QString name = database().settings().database + QStringLiteral("_site");
    const OwnDatabase own(db(), name, QStringLiteral("SQL_ASCII"));
    db::Connection site(db::ConnectionSettings::parse(own.target()));
    site.executeScript(QStringLiteral("CREATE TABLE tbSchemaVersion (Version INTEGER);\n"
                                      "INSERT INTO tbSchemaVersion VALUES (30);\n"
                                      "CREATE TABLE tbInvMaster (ItemID VARCHAR(20) PRIMARY KEY);\n"
                                      "INSERT INTO tbInvMaster SELECT 'ITEM' || n FROM generate_series(1, 259) n"));
    for (const QStringList& command : {QStringList{"init"}, QStringList{"init", "--superuser", test_support::superuserServer()}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const tool_run::Outcome init = runTool(QStringList{"--database", own.target()} + command);
        EXPECT_EQ(init.exitCode, 1);
        const QString said = QString::fromStdString(init.errors + init.output);
        EXPECT_TRUE(said.contains(QStringLiteral("keeps its texts in the encoding SQL_ASCII"))) << init.errors;
        EXPECT_FALSE(said.contains(QStringLiteral("drop"), Qt::CaseInsensitive)) << init.errors;
        for (const QString& step :
             {QStringLiteral("pg_dump --format=custom --file='%1.dump' --dbname='dbname='\\''%1'\\'''").arg(name),
              QStringLiteral("CREATE DATABASE \"%1_utf8\" OWNER %2 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' "
                             "TEMPLATE template0;")
                  .arg(name, role),
              QStringLiteral("pg_restore --no-privileges --dbname='dbname='\\''%1_utf8'\\''' '%1.dump'").arg(name),
              QStringLiteral("run upgrade --superuser on the new database")})
            EXPECT_TRUE(said.contains(step)) << step.toStdString() << "\n" << init.errors;
    }
    EXPECT_EQ(site.scalar("SELECT COUNT(*) FROM tbInvMaster").toInt(), 259);
    EXPECT_EQ(site.scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'").toInt(), 2);
}

INVENTORY_INSTANTIATE_BACKENDS(InitEncodingTest);

}  // namespace
