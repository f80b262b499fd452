/*
 * Runs streaming checks on an empty database where prepare() creates one tbCard table,
 * instantiated through INVENTORY_INSTANTIATE_BACKENDS. A db::Statement is prepared once and run
 * per row inside a db::Transaction. db().stream() returns a db::Cursor that only moves forward
 * with next() and reads fields by name with the same typed readers as a recordset. The tests
 * expect that a failing run dooms its transaction, that a cursor refuses reads before its first
 * row and after its last, and that an unfinished cursor makes the connection refuse other
 * statements and a commit.
 */
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class StreamTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbCard (ID INTEGER NOT NULL PRIMARY KEY, ItemID VARCHAR(20), "
            "Quantity NUMERIC(19,5), TransDate TIMESTAMP, Posted SMALLINT);");
    }
    // Row i gets 08:00 plus i minutes on 2024-01-01, so when(3) is 08:03, and each timestamp can
    // be checked back against its row.
    static QDateTime when(int i) { return QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60); }
};

// One prepare, many runs: the lines of a document go in through one statement.
TEST_P(StreamTest, APreparedStatementRunsOncePerRow) {
    constexpr int kRows = 300;
    {
        db::Transaction transaction(db());
        db::Statement insert(db(), "INSERT INTO tbCard (ID, ItemID, Quantity, TransDate, Posted) "
                                   "VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= kRows; ++i)
            EXPECT_EQ(insert.execute({i, QStringLiteral("ITEM%1").arg(i % 7), i * 0.5, when(i), i % 2 == 0}), 1);
        transaction.commit();
    }
    db::Statement count(db(), "SELECT COUNT(*) AS N, SUM(Quantity) AS Total FROM tbCard WHERE ItemID = ?");
    int seen = 0;
    for (int item = 0; item < 7; ++item)
        seen += int(count.open({QStringLiteral("ITEM%1").arg(item)}).integer("N"));
    EXPECT_EQ(seen, kRows);

    // A failing run dooms the transaction like any statement.
    db::Statement insert(db(), "INSERT INTO tbCard (ID) VALUES (?)");
    db::Transaction transaction(db());
    // ID 301 goes in, but rerunning with ID 1 is a duplicate key and throws; after that even the
    // valid ID 302 is refused and the commit throws, so the count stays at 300.
    insert.execute({kRows + 1});
    EXPECT_THROW(insert.execute({1}), inv::Error);
    EXPECT_THROW(insert.execute({kRows + 2}), inv::Error);
    EXPECT_THROW(transaction.commit(), inv::Error);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbCard").toInt(), kRows);
}

TEST_P(StreamTest, ACursorReadsEveryRowForwardWithTheRecordsetsReaders) {
    constexpr int kRows = 2500;
    {
        db::Transaction transaction(db());
        db::Statement insert(db(), "INSERT INTO tbCard VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= kRows; ++i)
            insert.execute({i, QStringLiteral("I%1").arg(i), QVariant::fromValue(inv::Decimal::fromUnits(i, 2)),
                            when(i), i % 3 == 0});
        transaction.commit();
    }
    db::Cursor rows = db().stream("SELECT ID, ItemID AS \"Item Code\", Quantity, TransDate, Posted "
                                  "FROM tbCard WHERE ID > ? ORDER BY ID", {0});
    EXPECT_EQ(rows.fieldCount(), 5);
    EXPECT_THROW(rows.value("ID"), inv::Error);  // before the first row
    int n = 0;
    inv::Decimal total;
    while (rows.next()) {
        ++n;
        // The field is found as "id" although the column is ID, so lookups ignore case; the next
        // line reads an alias that contains a space.
        ASSERT_EQ(rows.integer("id"), n);
        EXPECT_EQ(rows.text("Item Code"), QStringLiteral("I%1").arg(n));
        EXPECT_EQ(rows.dateTime("TransDate"), when(n));
        EXPECT_EQ(rows.flag("Posted"), n % 3 == 0);
        total += rows.decimal("Quantity");
    }
    EXPECT_EQ(n, kRows);
    // The quantities sum to fromUnits(2500 * 2501 / 2, 2), which is fromUnits(3126250, 2).
    EXPECT_EQ(total, inv::Decimal::fromUnits(qint64(kRows) * (kRows + 1) / 2, 2));
    // Once next() returns false, the cursor is closed, and value() throws just as it does before
    // the first row.
    EXPECT_FALSE(rows.isOpen());
    EXPECT_THROW(rows.value("ID"), inv::Error);
    EXPECT_THROW(rows.value("NoSuchField"), inv::Error);

    db::Cursor none = db().stream("SELECT ID FROM tbCard WHERE ID < 0");
    EXPECT_FALSE(none.next());
}

// A loop finds fields by name in its own order; one that changes its order or spelling from row
// to row still reads each field's own value.
TEST_P(StreamTest, FieldsFoundInAnyOrderAndSpellingReadTheirOwnValues) {
    for (int i = 1; i <= 6; ++i)
        db().execute("INSERT INTO tbCard (ID, ItemID, Quantity) VALUES (?, ?, ?)", {i, QStringLiteral("I%1").arg(i), i * 10});
    db::Cursor rows = db().stream("SELECT ID, ItemID, Quantity FROM tbCard ORDER BY ID");
    const QStringList spellings[] = {{"ID", "ItemID", "Quantity"}, {"quantity", "id", "ITEMID"}, {"ItemID", "Id"}};
    int n = 0;
    while (rows.next()) {
        ++n;
        // Row 1 uses the second list, row 2 the third (without Quantity), and row 3 the first, so
        // the lookup order and spelling change from row to row.
        for (const QString& name : spellings[n % 3]) {
            const QString field = name.toLower();
            const QVariant expected = field == "id"       ? QVariant(n)
                                      : field == "itemid" ? QVariant(QStringLiteral("I%1").arg(n))
                                                          : QVariant(n * 10);
            EXPECT_EQ(rows.text(name), expected.toString()) << name.toStdString() << " in row " << n;
        }
        // Qty is only part of Quantity, and a partial name must not match.
        EXPECT_THROW(rows.value(QStringLiteral("Qty")), inv::Error);
    }
    EXPECT_EQ(n, 6);
}

// PostgreSQL cuts a streamed result short when the connection runs another statement, so
// neither backend allows it: the mistake shows on SQLite too.
TEST_P(StreamTest, NothingElseRunsWhileACursorIsOpen) {
    for (int i = 1; i <= 5; ++i)
        db().execute("INSERT INTO tbCard (ID) VALUES (?)", {i});
    {
        db::Transaction transaction(db());
        db::Cursor rows = db().stream("SELECT ID FROM tbCard ORDER BY ID");
        ASSERT_TRUE(rows.next());
        // Running a scalar, an execute, or even preparing a Statement is refused while rows is
        // unfinished.
        EXPECT_THROW(db().scalar("SELECT COUNT(*) FROM tbCard"), inv::Error);
        EXPECT_THROW(db().execute("DELETE FROM tbCard WHERE ID = ?", {rows.integer("ID")}), inv::Error);
        EXPECT_THROW(db::Statement(db(), "SELECT 1"), inv::Error);
        int n = 1;
        while (rows.next())
            ++n;
        EXPECT_EQ(n, 5);  // the refused statements did not disturb the stream
        db().execute("DELETE FROM tbCard WHERE ID = ?", {5});  // read to the end: free again
        db::Cursor early = db().stream("SELECT ID FROM tbCard");
        ASSERT_TRUE(early.next());
        // Closing a cursor that stopped early frees the connection, so the commit below can go
        // through.
        early.close();
        transaction.commit();
    }
    {
        // The cursor leaves scope unfinished, and the scalar below only runs if destroying it
        // frees the connection.
        db::Cursor dropped = db().stream("SELECT ID FROM tbCard");
        ASSERT_TRUE(dropped.next());
    }
    // This is five rows less ID 5, which was deleted in the committed transaction.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbCard").toInt(), 4);

    // A commit with a cursor still open keeps nothing.
    db::Transaction transaction(db());
    db().execute("DELETE FROM tbCard");
    db::Cursor open = db().stream("SELECT ID FROM tbCard");
    // The unfinished cursor makes the commit throw and undoes the DELETE, so the count after
    // close() is still 4.
    EXPECT_THROW(transaction.commit(), inv::Error);
    open.close();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbCard").toInt(), 4);
}

INVENTORY_INSTANTIATE_BACKENDS(StreamTest);

}  // namespace
