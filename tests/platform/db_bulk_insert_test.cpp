/*
 * Checks db::BulkInsert against db::insertRow on each backend the fixture is instantiated for,
 * over a tbKinds table that prepare creates in an empty database. Rows are added as value lists in
 * the column order given to the constructor, and finish() is where a bad row's error surfaces. The
 * row inserted one at a time is the reference throughout: the bulk copy must match its null flags
 * and normalised text, and fail for an over-long text exactly when it fails. A failure inside a
 * db::Transaction that is left without commit must leave the table as it was.
 */
#include "platform/core/Error.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/SuspendedIndexes.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

// Each row in the tests lists its values in this order, and the select builds its column list from
// it, so value(i) and row[i] name the same column.
const QStringList kColumns = {"RowID", "Name", "Amount", "Counted", "Flag", "Moment", "Day"};

class BulkInsertTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbKinds (RowID INTEGER NOT NULL, Name VARCHAR(12), Amount NUMERIC(19,5), "
            "Counted BIGINT, Flag SMALLINT, Moment TIMESTAMP, Day TIMESTAMP)");
    }
    // Shows that a failed bulk insert inside an uncommitted transaction left the row count
    // unchanged.
    int count() { return db().scalar("SELECT COUNT(*) FROM tbKinds").toInt(); }
};

// Each kind of value lands as it does when bound on its own: texts with quotes, backslashes,
// line breaks and accents, nulls, decimals, large integers, flags, date-times with
// milliseconds, dates as midnight, invalid dates as null.
TEST_P(BulkInsertTest, ValuesLandAsBoundValuesDo) {
    // Row 1's Day is a plain date and should land as midnight. Row 2's Counted is 2^53+1. Row 4's
    // Flag is the integer 1 rather than a bool. The invalid QDateTime and QDate in row 2 should
    // land as nulls.
    const QList<QVariantList> rows = {
        {1, "PLAIN", 12.5, 7, true, QDateTime(QDate(2024, 3, 1), QTime(8, 15, 30, 250)), QDate(2024, 3, 2)},
        {2, QString::fromUtf8("O'Bri\"en\\\n\u00f1\t"), 0.1, qint64(9007199254740993), false,
         QDateTime(), QDate()},
        {3, QString(), QVariant(), 0, QVariant(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
         QDate(2024, 2, 29)},
        {4, "", -1234567.12345, -3, 1, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QVariant()},
    };
    db::BulkInsert bulk(db(), "tbKinds", kColumns);
    for (const QVariantList& row : rows) {
        db::ColumnValues one;
        for (int i = 0; i < kColumns.size(); ++i)
            one.emplace_back(kColumns[i], row[i]);
        db::insertRow(db(), "tbKinds", one);
        QVariantList shifted = row;
        shifted[0] = row[0].toInt() + 100;
        bulk.add(shifted);
    }
    // The table is read back only after finish(), and rowsWritten must then equal the four rows
    // added.
    bulk.finish();
    EXPECT_EQ(bulk.rowsWritten(), rows.size());

    const QString select = QStringLiteral("SELECT %1 FROM tbKinds WHERE RowID = ?").arg(kColumns.join(", "));
    for (const QVariantList& row : rows) {
        const db::Recordset bound = db().open(select, {row[0]});
        const db::Recordset bulked = db().open(select, {row[0].toInt() + 100});
        ASSERT_EQ(bulked.recordCount(), 1);
        // Column 0 is skipped because the bulk copy's RowID is shifted by 100 on purpose.
        for (int i = 1; i < kColumns.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row[0].toInt()).arg(kColumns[i]).toStdString());
            EXPECT_EQ(bulked.value(i).isNull(), bound.value(i).isNull());
            EXPECT_EQ(db::normalisedValue(bulked.value(i)).toString(),
                      db::normalisedValue(bound.value(i)).toString());
        }
    }
}

// Rows beyond one statement's worth go out in several; a failing row undoes the whole
// transaction; a row of the wrong width is refused at once.
TEST_P(BulkInsertTest, ManyRowsAllOrNothing) {
    {
        db::Transaction transaction(db());
        db::BulkInsert bulk(db(), "tbKinds", {"RowID", "Name"});
        // 12001 rows exceed one statement's worth. Checking RowID 12001 by name shows that the
        // last rows went out too.
        for (int i = 1; i <= 12001; ++i)
            bulk.add({i, QStringLiteral("N%1").arg(i)});
        bulk.finish();
        transaction.commit();
    }
    EXPECT_EQ(count(), 12001);
    EXPECT_EQ(db().scalar("SELECT Name FROM tbKinds WHERE RowID = 12001").toString(), "N12001");

    db::BulkInsert wrong(db(), "tbKinds", {"RowID", "Name"});
    // The single-value row against two columns throws in add, before anything is sent.
    EXPECT_THROW(wrong.add({1}), inv::Error);
    {
        db::Transaction transaction(db());
        db::BulkInsert bulk(db(), "tbKinds", {"RowID", "Name"});
        bulk.add({20000, "FIRST"});
        // A null RowID breaks NOT NULL and the error comes from finish(). The transaction then
        // ends without commit, so the FIRST row is undone as well.
        bulk.add({QVariant(), "NO KEY"});
        EXPECT_THROW(bulk.finish(), inv::Error);
    }
    EXPECT_EQ(count(), 12001);
}

// A text longer than its column fails in bulk exactly where a bound one fails.
TEST_P(BulkInsertTest, TooLongTextFailsWhereABoundOneFails) {
    // Thirteen characters against VARCHAR(12). SQLite does not enforce the length, so the test
    // follows whatever the bound insert does rather than expecting a fixed outcome.
    const QString name = QStringLiteral("THIRTEEN CHAR");
    bool boundFails = false;
    try {
        db::insertRow(db(), "tbKinds", {{"RowID", 1}, {"Name", name}});
    } catch (const inv::Error&) {
        boundFails = true;
    }
    db::BulkInsert bulk(db(), "tbKinds", {"RowID", "Name"});
    bulk.add({2, name});
    if (boundFails)
        EXPECT_THROW(bulk.finish(), inv::Error);
    else
        EXPECT_NO_THROW(bulk.finish());
}

// Each TEST_P above runs once per backend this macro instantiates.
INVENTORY_INSTANTIATE_BACKENDS(BulkInsertTest);

}  // namespace
