#include "database/Schema.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

namespace {

// A test database goes with its report reader, a role of the server, whether or not it got its
// tables. The reader's name is the database's with "_report_reader", never what the database
// says: there the program's role may have planted a name that breaks out of the statement that
// drops it, to make a superuser of its own.
TEST(TestDatabaseDrop, PostgreSQLDropsTheReaderNamedAfterTheDatabaseAndNoNameTheDatabaseGives) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    const QString planted = QStringLiteral("inv_planted_%1").arg(QCoreApplication::applicationPid());
    const struct {
        const char* name;
        bool tables;
        bool plantedName;
    } cases[] = {
        {"no tables", false, false},
        {"no tables, a planted name", false, true},
        {"its tables, a planted name", true, true},
    };
    db::Connection server(test_support::superuserSettings());
    const auto roleExists = [&](const QString& role) {
        return server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() > 0;
    };
    for (const auto& c : cases) {
        QString reader;
        {
            test_support::TestDatabase database(db::Backend::PostgreSQL, test_support::TestDatabase::Content::Empty);
            reader = database.settings().database + QStringLiteral("_report_reader");
            if (c.tables)
                database::Schema::create(database.connection());
            if (c.plantedName)
                database.connection().execute(
                    QStringLiteral("CREATE OR REPLACE FUNCTION inv_report_reader() RETURNS name LANGUAGE sql AS $$ "
                                   "SELECT ('x\";' || chr(10) || 'CREATE ROLE %1 SUPERUSER LOGIN;' || chr(10) || '--')::name $$")
                        .arg(planted));
            ASSERT_TRUE(roleExists(reader)) << c.name;
        }
        EXPECT_FALSE(roleExists(reader)) << c.name;
        EXPECT_FALSE(roleExists(planted)) << c.name;
        server.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(planted));
    }
}

}  // namespace
