#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class DatabaseFaultTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Name VARCHAR(100));");
        db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {"K", "KEPT"});
        db::ReadOnlyReads::install(db());
    }
    int rows() { return db().scalar("SELECT COUNT(*) FROM tbSample").toInt(); }
};

// A NUL in a text is refused alike on both backends (PostgreSQL cannot store it, SQLite
// would), before anything reaches the database, and it dooms the unit of work it came in.
TEST_P(DatabaseFaultTest, ATextHoldingNulIsRefusedAndNothingIsStored) {
    const QString withNul = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    EXPECT_THROW(db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {"N", withNul}), inv::Error);
    EXPECT_THROW(db().open("SELECT Code FROM tbSample WHERE Name = ?", {withNul}), inv::Error);
    {
        db::Transaction transaction(db());
        db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {"T", "FIRST"});
        EXPECT_THROW(db().execute("UPDATE tbSample SET Name = ? WHERE Code = ?", {withNul, "T"}), inv::Error);
        EXPECT_THROW(transaction.commit(), inv::Error);
    }
    EXPECT_EQ(rows(), 1);
}

// What runs inside ReadOnlyReads cannot write, whatever it is; what the caller's transaction did
// before stays, and writing works again afterwards.
TEST_P(DatabaseFaultTest, ReadOnlyReadsLetNothingWrite) {
    const bool postgres = GetParam() == db::Backend::PostgreSQL;
    QStringList writes = {"DELETE FROM tbSample RETURNING Code", "INSERT INTO tbSample (Code) VALUES ('W')",
                          "UPDATE tbSample SET Name = 'GONE'", "CREATE TABLE tbOther (x INTEGER)",
                          "DROP TABLE tbSample"};
    if (postgres)
        writes << "WITH gone AS (DELETE FROM tbSample RETURNING Code) SELECT Code FROM gone";
    else
        writes << "PRAGMA journal_mode = DELETE" << "ATTACH DATABASE ':memory:' AS other";
    for (const bool inTransaction : {false, true}) {
        for (const QString& sql : writes) {
            SCOPED_TRACE(sql.toStdString() + (inTransaction ? " (in a transaction)" : ""));
            std::optional<db::Transaction> outer;
            if (inTransaction) {
                outer.emplace(db());
                db().execute("UPDATE tbSample SET Name = ? WHERE Code = ?", {"OUTER", "K"});
            }
            try {
                const db::ReadOnlyReads readOnly(db());
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample").toInt(), 1);
                db().open(sql);
                ADD_FAILURE() << "it ran";
            } catch (const inv::Error& e) {
                EXPECT_EQ(e.kind(), inv::ErrorKind::ReadOnly) << e.what();
            }
            if (outer) {
                outer->commit();
                outer.reset();
                EXPECT_EQ(db().scalar("SELECT Name FROM tbSample WHERE Code = ?", {"K"}).toString(), "OUTER");
                db().execute("UPDATE tbSample SET Name = ? WHERE Code = ?", {"KEPT", "K"});
            }
            EXPECT_EQ(db().scalar("SELECT Name FROM tbSample WHERE Code = ?", {"K"}).toString(), "KEPT");
        }
    }
    db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"AFTER"});
    EXPECT_EQ(rows(), 2);
}

// A query given from outside runs as one statement sent alone: whatever follows its first
// statement is refused before anything runs, however it is written; a semicolon that ends it, or
// one inside a quoted text, is no second statement.
TEST_P(DatabaseFaultTest, ReadOnlyReadsRunOneStatementAlone) {
    const bool postgres = GetParam() == db::Backend::PostgreSQL;
    QStringList refused = {"SELECT Code FROM tbSample; DELETE FROM tbSample",
                           "SELECT 1 AS X;\nCOMMIT;\nDELETE FROM tbSample",
                           "SELECT 1 AS X; ROLLBACK; DELETE FROM tbSample",
                           "SELECT Code FROM tbSample; END; DROP TABLE tbSample",
                           "SELECT Code FROM tbSample; SELECT Name FROM tbSample"};
    if (postgres)  // a quote that only PostgreSQL's escape string closes
        refused << "SELECT E'\\'' AS X; DELETE FROM tbSample; --'"
                << "SET ROLE NONE" << "COMMIT";
    for (const bool inTransaction : {false, true}) {
        for (const QString& sql : refused) {
            SCOPED_TRACE(sql.toStdString() + (inTransaction ? " (in a transaction)" : ""));
            std::optional<db::Transaction> outer;
            if (inTransaction)
                outer.emplace(db());
            try {
                const db::ReadOnlyReads readOnly(db());
                readOnly.open(sql, {}, {.rows = 100});
                ADD_FAILURE() << "it ran";
            } catch (const inv::Error&) {
            }
            outer.reset();
            EXPECT_EQ(rows(), 1);
        }
    }
    const struct {
        const char* sql;
        QVariantList params;
        const char* value;
    } accepted[] = {
        {"SELECT Name FROM tbSample WHERE Code = ?;", {"K"}, "KEPT"},
        {"SELECT ';' AS X -- the end\n", {}, ";"},
        {"SELECT Name || ';' || ? AS X FROM tbSample; /* done */", {"Y"}, "KEPT;Y"},
    };
    for (const auto& c : accepted) {
        const db::ReadOnlyReads readOnly(db());
        const db::Recordset rs = readOnly.open(c.sql, c.params, {.rows = 100});
        ASSERT_EQ(rs.recordCount(), 1) << c.sql;
        EXPECT_EQ(rs.value(0).toString(), c.value) << c.sql;
    }
}

// A database the user may only read is told as such, not as one that cannot be opened: an
// SQLite file (or its folder) without write permission, a PostgreSQL database that only reads.
TEST_P(DatabaseFaultTest, ADatabaseThatMayOnlyBeReadIsToldSo) {
    if (GetParam() == db::Backend::PostgreSQL) {
        db().executeScript(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on")
                               .arg(database().settings().database));
        const auto reader = database().openAnother();
        try {
            reader->execute("INSERT INTO tbSample (Code) VALUES (?)", {"R"});
            ADD_FAILURE() << "written";
        } catch (const inv::Error& e) {
            EXPECT_EQ(e.kind(), inv::ErrorKind::ReadOnly) << e.what();
            EXPECT_TRUE(e.description().contains("reading only")) << e.what();
        }
        return;
    }
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("inventory.db");
    { db::Connection(db::ConnectionSettings::sqlite(path), db::Connection::Making::WhereMissing).executeScript("CREATE TABLE t (x INTEGER);"); }
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    for (const QString& file : QDir(folder.path()).entryList(QDir::Files))
        QFile::setPermissions(QDir(folder.path()).filePath(file), QFile::ReadOwner);
    QFile::setPermissions(folder.path(), readOnly);
    if (QFileInfo(path).isWritable()) {
        QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner);
        GTEST_SKIP() << "permissions bind no one here (the tests run as root)";
    }
    try {
        db::Connection connection(db::ConnectionSettings::sqlite(path));
        ADD_FAILURE() << "opened for writing";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.kind(), inv::ErrorKind::ReadOnly);
        EXPECT_TRUE(e.description().contains("read-only")) << e.what();
        EXPECT_FALSE(e.description().contains("unable to open")) << e.what();
    }
    QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner);
}

INVENTORY_INSTANTIATE_BACKENDS(DatabaseFaultTest);

// A session the server ends (a restart does the same to every session) fails the statement that
// meets it, with a plain message; the next statement connects again with the settings and
// password of the first opening, and works.
TEST(LostConnection, PostgreSQLSessionEndedByTheServerIsOpenedAgain) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) PRIMARY KEY);");
    const auto endSession = [&] {
        const int pid = connection.scalar("SELECT pg_backend_pid()").toInt();
        database.openAnother()->scalar("SELECT pg_terminate_backend(?)", {pid});
    };
    const auto lost = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("connection to the database was lost")) << e.what();
            return e.kind() == inv::ErrorKind::Connection;
        }
        return false;
    };

    endSession();
    EXPECT_TRUE(lost([&] { connection.execute("INSERT INTO tbSample (Code) VALUES (?)", {"A"}); }));
    connection.execute("INSERT INTO tbSample (Code) VALUES (?)", {"A"});

    // Inside a unit of work the loss dooms it; the next unit connects again.
    endSession();
    EXPECT_TRUE(lost([&] {
        db::Transaction transaction(connection);
        connection.execute("INSERT INTO tbSample (Code) VALUES (?)", {"B"});
        transaction.commit();
    }));
    {
        db::Transaction transaction(connection);
        connection.execute("INSERT INTO tbSample (Code) VALUES (?)", {"B"});
        transaction.commit();
    }
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM tbSample").toInt(), 2);
}

}  // namespace
