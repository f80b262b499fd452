#include "platform/db/Connection.h"
#include "platform/db/PausedRead.h"
#include "platform/db/PrivateTable.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/Retry.h"
#include "platform/db/Savepoint.h"
#include "support/CaughtMessages.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/StandardErrorCapture.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

// A statement with values stays prepared for the next run of its text: what it does must stay
// what the same text, prepared anew, would do.
class KeptStatementTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    }
    void insert(const QString& code) { db().execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {code, 1}); }
};

// A private copy made after a statement ran hides the shared table from that statement too: the
// rows go to the copy, where the same text prepared anew would put them.
TEST_P(KeptStatementTest, APrivateCopyMadeSinceHidesTheSharedTable) {
    insert("SHARED");
    db::makePrivateCopy(db(), "tbSample");
    insert("OWN");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Qty = ?", {1}).toInt(), 1);
    const auto other = database().openAnother();
    EXPECT_EQ(other->scalar("SELECT MAX(Code) FROM tbSample WHERE Qty = ?", {1}).toString(), "SHARED");
}

// Another workstation adding a column changes what a kept query gives: it gives the new columns,
// as a new one would, instead of failing, inside a unit of work and outside.
TEST_P(KeptStatementTest, AQueryKeptGivesTheColumnsAnotherConnectionAdded) {
    insert("A");
    const QString query = "SELECT * FROM tbSample WHERE Code = ?";
    EXPECT_EQ(db().open(query, {"A"}).fieldCount(), 2);
    const auto other = database().openAnother();
    other->executeScript("ALTER TABLE tbSample ADD COLUMN Extra INTEGER;");
    other->execute("UPDATE tbSample SET Extra = ? WHERE Code = ?", {7, "A"});
    const db::Recordset read = db::retryOnConflict(db(), [&] {
        db::Transaction transaction(db());
        db::Recordset rows = db().open(query, {"A"});
        transaction.commit();
        return rows;
    });
    ASSERT_EQ(read.fieldCount(), 3);
    EXPECT_EQ(read.integer("Extra"), 7);
    const db::Recordset rows = db().open(query, {"A"});
    ASSERT_EQ(rows.fieldCount(), 3);
    EXPECT_EQ(rows.integer("Extra"), 7);
}

// A table made, changed or dropped inside a unit of work that is then undone is undone with it:
// a query kept while the unit of work saw it reads, after the rollback, what the same text
// prepared anew reads. For each change the kept query reads more columns after the rollback
// than it read inside the unit of work.
TEST_P(KeptStatementTest, AQueryKeptInsideWorkUndoneReadsTheTableAsItIsAgain) {
    db().executeScript("ALTER TABLE tbSample ADD COLUMN Extra INTEGER;");
    insert("A");
    db().execute("UPDATE tbSample SET Extra = ? WHERE Code = ?", {7, "A"});
    const struct {
        const char* name;
        const char* change;  // undone, in a unit of work and in a step of one
        int columns;         // the query reads while the change stands
    } changes[] = {
        {"a private copy of fewer columns", "CREATE TEMPORARY TABLE tbSample (Code VARCHAR(20));", 1},
        {"a column dropped", "ALTER TABLE tbSample DROP COLUMN Extra;", 2},
    };
    const QString query = "SELECT * FROM tbSample WHERE Code = ?";
    for (const auto& change : changes) {
        for (const bool step : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (step ? " in a step" : ""));
            {
                db::Transaction transaction(db());
                std::optional<db::Savepoint> savepoint;
                if (step)
                    savepoint.emplace(db());
                db().executeScript(change.change);
                EXPECT_EQ(db().open(query, {"A"}).fieldCount(), change.columns);
                if (step) {
                    savepoint.reset();
                    EXPECT_EQ(db().open(query, {"A"}).fieldCount(), 3);
                    transaction.commit();
                }
            }
            const db::Recordset rows = db().open(query, {"A"});
            ASSERT_EQ(rows.fieldCount(), 3);
            EXPECT_EQ(rows.integer("Extra"), 7);
        }
    }
}

// A query run for its effect, its rows unread, leaves nothing running that would hold up a
// change of the table it read.
TEST_P(KeptStatementTest, AQueryWhoseRowsWereNotReadHoldsNothingUp) {
    for (const QString code : {"A", "B", "C"})
        insert(code);
    const QString query = "SELECT Code FROM tbSample WHERE Qty = ?";
    db().execute(query, {1});
    {
        db::Transaction transaction(db());
        db().execute(query, {1});
        db().execute("UPDATE tbSample SET Qty = ? WHERE Code = ?", {2, "A"});
        transaction.commit();
    }
    EXPECT_NO_THROW(db().executeScript("DROP TABLE tbSample;"));
}

INVENTORY_INSTANTIATE_BACKENDS(KeptStatementTest);

// Another process adds hundreds of columns to a table, one commit each, while a query of every
// column reads it, outside a unit of work and inside one: each read gives the row whole, with the
// columns of one state of the table (each added column holding its default), never beyond them.
TEST(KeptStatements, ReadsOfEveryColumnStaySoundWhileAnotherProcessAddsColumns) {
    TestDatabase database(db::Backend::SQLite, TestDatabase::Content::Empty);
    db::Connection& reader = database.connection();
    reader.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    reader.execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {"A", 1});
    constexpr int kAdded = 1500;
    // Each waits for the reads in a unit of work, which hold the file's write lock.
    QString script = QStringLiteral(".timeout 60000\n");
    for (int i = 0; i < kAdded; ++i)
        script += QStringLiteral("ALTER TABLE tbSample ADD COLUMN C%1 INTEGER DEFAULT %1;\n").arg(i);
    QProcess adding;
    QTemporaryFile scriptFile;
    test_support::startScriptInAnotherProcess(adding, scriptFile, database.settings().sqlitePath, script);
    const QString query = "SELECT * FROM tbSample WHERE Code = ?";
    int width = 2;
    bool sound = true;
    for (int read = 0; sound && (!adding.waitForFinished(0) || read < 2); ++read) {
        const db::Recordset rows = read % 10 != 9 ? reader.open(query, {"A"}) : db::retryOnConflict(reader, [&] {
            db::Transaction transaction(reader);
            db::Recordset inWork = reader.open(query, {"A"});
            transaction.commit();
            return inWork;
        });
        sound = rows.recordCount() == 1 && rows.value(0).toString() == "A" && rows.value(1).toInt() == 1 &&
                rows.fieldCount() >= width;
        width = rows.fieldCount();
        for (int column = 2; sound && column < width; ++column)
            sound = rows.value(column).toInt() == column - 2;
        EXPECT_TRUE(sound) << "read " << read << " of " << width << " columns";
    }
    adding.waitForFinished(120000);
    EXPECT_EQ(adding.exitCode(), 0) << adding.readAllStandardError().toStdString();
    EXPECT_EQ(reader.open(query, {"A"}).fieldCount(), kAdded + 2);
}

// Another process adds columns to a table, one commit each, and now and then makes it anew with a
// wider key (as an upgrade widens a column: a new table, the rows copied, the old one dropped and the
// new one renamed), while the workstation streams the table's rows, reads them as a report does
// (read-only, and for its first rows with the rest read after), and adds rows in units of work: every
// read gives each row whole with the columns of one state of the table, never beyond them, and every
// row added stands.
TEST(KeptStatements, StreamsReportReadsAndWorkStaySoundWhileAnotherProcessChangesTheTable) {
    TestDatabase database(db::Backend::SQLite, TestDatabase::Content::Empty);
    db::Connection& reader = database.connection();
    reader.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    for (int i = 0; i < 20; ++i)
        reader.execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {QStringLiteral("A%1").arg(i, 2, 10, QChar('0')), 1});
    constexpr int kAdded = 400;
    QString script = QStringLiteral(".timeout 60000\n");
    QString columns;
    for (int i = 0; i < kAdded; ++i) {
        script += QStringLiteral("ALTER TABLE tbSample ADD COLUMN C%1 INTEGER DEFAULT %1;\n").arg(i);
        columns += QStringLiteral(", C%1 INTEGER DEFAULT %1").arg(i);
        if (i % 50 == 49)
            script += QStringLiteral("BEGIN; CREATE TABLE tbWider (Code VARCHAR(%1) NOT NULL PRIMARY KEY, Qty INTEGER%2);\n"
                                     "INSERT INTO tbWider SELECT * FROM tbSample; DROP TABLE tbSample;\n"
                                     "ALTER TABLE tbWider RENAME TO tbSample; COMMIT;\n")
                          .arg(40 + i)
                          .arg(columns);
    }
    QProcess changing;
    QTemporaryFile scriptFile;
    test_support::startScriptInAnotherProcess(changing, scriptFile, database.settings().sqlitePath, script);
    int width = 2;
    // Each row whole: its key, its quantity, and each added column holding its default.
    const auto sound = [&](const QVariant& code, int columnCount, const std::function<QVariant(int)>& value) {
        if (columnCount < width || !code.toString().contains(QRegularExpression("^[AW]\\d+$")) || value(1).toInt() != 1)
            return false;
        for (int column = 2; column < columnCount; ++column)
            if (value(column).toInt() != column - 2)
                return false;
        return true;
    };
    const auto soundRows = [&](const db::Recordset& rows) {
        for (int row = 0; row < rows.recordCount(); ++row)
            if (!sound(rows.valueAt(row, 0), rows.fieldCount(), [&](int column) { return rows.valueAt(row, column); }))
                return false;
        width = std::max(width, rows.fieldCount());
        return rows.recordCount() >= 20;
    };
    int added = 0;
    for (int read = 0; !changing.waitForFinished(0) || read < 4; ++read) {
        switch (read % 4) {
        case 0: {
            db::Cursor rows = reader.stream("SELECT * FROM tbSample ORDER BY Code");
            int count = 0;
            bool whole = true;
            while (rows.next()) {
                whole = whole && sound(rows.value(0), rows.fieldCount(), [&](int column) { return rows.value(column); });
                ++count;
            }
            EXPECT_TRUE(whole && count >= 20) << "stream " << read;
            width = std::max(width, rows.fieldCount());
            break;
        }
        case 1:
            EXPECT_TRUE(soundRows(db::ReadOnlyReads(reader).open("SELECT * FROM tbSample", {}, {}))) << "report read " << read;
            break;
        case 2: {
            db::PausedRead paused(reader, "SELECT * FROM tbSample ORDER BY Code", {}, {}, 5);
            EXPECT_TRUE(soundRows(paused.firstRows()) || paused.firstRows().recordCount() == 5) << "first rows " << read;
            EXPECT_TRUE(soundRows(paused.all())) << "paused read " << read;
            break;
        }
        default:
            EXPECT_TRUE(soundRows(db::retryOnConflict(reader, [&] {
                db::Transaction transaction(reader);
                reader.execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {QStringLiteral("W%1").arg(added), 1});
                db::Recordset rows = reader.open("SELECT * FROM tbSample WHERE Code >= ?", {QStringLiteral("A")});
                transaction.commit();
                return rows;
            }))) << "work " << read;
            ++added;
        }
    }
    changing.waitForFinished(120000);
    EXPECT_EQ(changing.exitCode(), 0) << changing.readAllStandardError().toStdString();
    const db::Recordset all = reader.open("SELECT * FROM tbSample");
    EXPECT_EQ(all.fieldCount(), kAdded + 2);
    EXPECT_EQ(all.recordCount(), 20 + added);
}

// Another session changing the type of columns that kept statements read makes PostgreSQL call
// them stale (0A000) inside a unit of work: the work runs once more by itself, every statement
// prepared anew, and no refusal reaches the user.
TEST(KeptStatements, PostgreSQLWorkWhoseStatementsWentStaleRunsOnceMore) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);");
    connection.execute("INSERT INTO tbSample (Code, Name, Qty) VALUES (?, ?, ?)", {"A", "FIRST", 1});
    const QStringList reads = {"SELECT Code FROM tbSample WHERE Qty = ?", "SELECT Name FROM tbSample WHERE Qty = ?",
                               "SELECT Code, Name FROM tbSample WHERE Qty = ?"};
    int tries = 0;
    const auto work = [&] {
        return db::retryOnConflict(connection, [&] {
            ++tries;
            db::Transaction transaction(connection);
            QStringList read;
            for (const QString& sql : reads)
                read << connection.open(sql, {1}).value(0).toString();
            connection.execute("UPDATE tbSample SET Qty = Qty + ? WHERE Code = ?", {0, "A"});
            transaction.commit();
            return read;
        });
    };
    work();
    database.openAnother()->executeScript("ALTER TABLE tbSample ALTER COLUMN Code TYPE VARCHAR(24), "
                                          "ALTER COLUMN Name TYPE VARCHAR(24);");
    tries = 0;
    QStringList read;
    EXPECT_NO_THROW(read = work());
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(read, QStringList({"A", "FIRST", "A"}));
    tries = 0;
    EXPECT_NO_THROW(work());
    EXPECT_EQ(tries, 1);
}

// A session the server ended holds kept statements no server knows any more: opening it again
// lets them go without asking the server, and nothing is printed.
TEST(KeptStatements, PostgreSQLSessionEndedByTheServerLetsItsStatementsGoSilently) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    for (int run = 1; run <= 5; ++run)
        connection.open(QStringLiteral("SELECT Code FROM tbSample WHERE Qty = ? OR Qty = %1").arg(run), {run});
    const QVariant pid = connection.scalar("SELECT pg_backend_pid()");
    test_support::openAsSuperuser(database.settings())->scalar("SELECT pg_terminate_backend(?)", {pid});

    test_support::StandardErrorCapture standardError;
    test_support::CaughtMessages caught;
    EXPECT_THROW(connection.open("SELECT Code FROM tbSample WHERE Qty = ? OR Qty = 1", {1}), inv::Error);
    EXPECT_EQ(connection.open("SELECT Code FROM tbSample WHERE Qty = ? OR Qty = 2", {2}).recordCount(), 0);
    EXPECT_EQ(caught.lines().join('\n').toStdString(), "");
    EXPECT_EQ(standardError.printed().toStdString(), "");
}

// A day's other work (statements whose texts are built per call: a list of marks of its own
// length) between two runs of a text, and after them, leaves the text prepared: its next run
// sends its values alone.
TEST(KeptStatements, PostgreSQLATextRunAgainStaysPreparedThroughOtherWork) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    const QString posting = "SELECT COUNT(*) FROM tbSample WHERE Qty = ?";
    const auto otherWork = [&](const QString& column) {
        db::Params values;
        QStringList marks;
        for (int length = 1; length <= 300; ++length) {
            values << length;
            marks << "?";
            connection.open(QStringLiteral("SELECT %1 FROM tbSample WHERE Qty IN (%2)").arg(column, marks.join(", ")),
                            values);
        }
    };
    connection.scalar(posting, {1});
    otherWork("Code");
    connection.scalar(posting, {1});
    otherWork("Qty");
    const db::Recordset prepared = connection.open(
        "SELECT statement LIKE '%COUNT(*)%' AS Posting, COUNT(*) AS Statements FROM pg_prepared_statements "
        "GROUP BY 1 ORDER BY 1");
    ASSERT_EQ(prepared.recordCount(), 2);
    EXPECT_LE(prepared.valueAt(0, 1).toInt(), 100);  // of the other work
    EXPECT_EQ(prepared.valueAt(1, 1).toInt(), 1);     // the text run again
}

// Run again, a statement is sent with its values alone: it is prepared once on the server, and
// planned for the values of each run, as a new statement is.
TEST(KeptStatements, PostgreSQLPreparesAStatementRunAgainOnce) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    for (int run = 1; run <= 7; ++run)
        connection.execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {QString::number(run), run});
    const db::Recordset prepared = connection.open(
        "SELECT custom_plans, generic_plans FROM pg_prepared_statements WHERE statement LIKE '%INTO tbSample%'");
    ASSERT_EQ(prepared.recordCount(), 1);
    EXPECT_EQ(prepared.integer("custom_plans"), 7);
    EXPECT_EQ(prepared.integer("generic_plans"), 0);
}

}  // namespace
