#include "database/OwnDatabase.h"
#include "database/ToolRun.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QProcess>

namespace {

using database_test::OwnDatabase;
using tool_run::runTool;

class SiteCopyReaderTest : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

// A site's copy on the same server, made from it as a template or from a dump of it, holds the
// site's grants to the site's reader: upgrade --superuser of the site still takes that reader as
// its own, and of the copy gives the copy a reader of its own, which its reports then read through;
// the site's reader is left nothing in the copy.
TEST_P(SiteCopyReaderTest, ASiteAndItsCopyEachReadThroughTheirOwnReader) {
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
        db::ConnectionSettings inCopy = database().settings();
        inCopy.database = copy.name();
        EXPECT_EQ(test_support::openAsSuperuser(inCopy)
                      ->scalar("SELECT COUNT(*) FROM pg_shdepend WHERE dbid = (SELECT oid FROM pg_database "
                               "WHERE datname = current_database()) AND refobjid = ?::regrole",
                               {db::ReadOnlyReads::readerName(site.name())})
                      .toInt(),
                  0);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(SiteCopyReaderTest);

}  // namespace
