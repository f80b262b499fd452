/*
 * Checks, on each backend the fixture is instantiated for, that rows held in a db::BoundRows and
 * read through the derived table it renders come back exactly as the same rows inserted one at a
 * time. Each test starts from an empty database in which prepare creates tbKinds. kinds() fixes
 * the five columns and their JSON types. Rows passed to add follow that column order and width,
 * and the whole set reaches a statement as the single parameter value().
 */
#include "platform/core/Decimal.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class BoundRowsTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbKinds (RowID INTEGER NOT NULL, Name VARCHAR(12), Amount NUMERIC(19,5), "
            "Counted BIGINT, Moment TIMESTAMP)");
    }
};

// The column order here is the order of the values in each row given to add, and of the columns
// the rendered table exposes.
db::BoundRows kinds() {
    return db::BoundRows({{"RowID", db::JsonType::Integer},
                          {"Name", db::JsonType::Text},
                          {"Amount", db::JsonType::Number},
                          {"Counted", db::JsonType::Integer},
                          {"Moment", db::JsonType::DateTime}});
}

// Wraps a parsed inv::Decimal in the variant, so Amount is bound as that type rather than as a
// double.
QVariant decimal(const char* text) { return QVariant::fromValue(*inv::Decimal::parse(QString::fromLatin1(text))); }

// Each kind of value a statement reads from bound rows is the value bound on its own: texts with
// quotes, backslashes, line breaks and accents, nulls, exact decimals (the largest the schema
// holds), large integers, date-times with milliseconds; and it compares as that value does.
TEST_P(BoundRowsTest, ValuesReadAsBoundValuesDo) {
    // Row 2's Counted is 2^53+1, which a double cannot hold exactly, so a pass through floating
    // point would change it. -12345678901.12345 has 11 integer and 5 fractional digits, inside
    // NUMERIC(19,5).
    const QList<QVariantList> rows = {
        {1, "PLAIN", decimal("12.5"), 7, QDateTime(QDate(2024, 3, 1), QTime(8, 15, 30, 250))},
        {2, QString::fromUtf8("O'Bri\"en\\\n\u00f1\t"), decimal("0.1"), qint64(9007199254740993), QDateTime()},
        {3, QString(), QVariant(), 0, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {4, "", decimal("-12345678901.12345"), -3, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
    };
    db::BoundRows bound = kinds();
    for (const QVariantList& row : rows) {
        db::insertRow(db(), "tbKinds",
                      {{"RowID", row[0]}, {"Name", row[1]}, {"Amount", row[2]}, {"Counted", row[3]}, {"Moment", row[4]}});
        // The bound copy's RowID is shifted by 100, so both copies share one table and each select
        // below finds exactly one of each.
        QVariantList shifted = row;
        shifted[0] = row[0].toInt() + 100;
        bound.add(shifted);
    }
    EXPECT_EQ(bound.size(), rows.size());
    // The derived table, aliased r, is rendered for the connection's dialect. Its rows travel as
    // one bound value, so one INSERT ... SELECT copies all four.
    db().execute(QStringLiteral("INSERT INTO tbKinds (RowID, Name, Amount, Counted, Moment) "
                                "SELECT r.RowID, r.Name, r.Amount, r.Counted, r.Moment FROM %1")
                     .arg(bound.table(db().dialect(), "r")),
                 {bound.value()});

    const QString select = "SELECT Name, Amount, Counted, Moment FROM tbKinds WHERE RowID = ?";
    for (const QVariantList& row : rows) {
        const db::Recordset one = db().open(select, {row[0]});
        const db::Recordset set = db().open(select, {row[0].toInt() + 100});
        ASSERT_EQ(set.recordCount(), 1);
        for (int i = 0; i < one.fieldCount(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(row[0].toInt()).arg(i).toStdString());
            // Row 3 binds a null Name and row 4 an empty one, so nullness is compared on its own
            // as well as the normalised text.
            EXPECT_EQ(set.value(i).isNull(), one.value(i).isNull());
            EXPECT_EQ(db::normalisedValue(set.value(i)).toString(), db::normalisedValue(one.value(i)).toString());
        }
        EXPECT_EQ(set.decimal("Amount"), one.decimal("Amount"));
    }
    // Joined to the table, each bound row finds its row by every value.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 INNER JOIN tbKinds k ON k.RowID = r.RowID - 100 "
                                         "AND k.Name = r.Name AND k.Amount = r.Amount AND k.Counted = r.Counted "
                                         "AND k.Moment = r.Moment")
                              .arg(bound.table(db().dialect(), "r")),
                          {bound.value()})
                  .toInt(),
              2);  // rows 2 and 3 hold a null
}

// With no rows added, table still renders something a statement can select from, and it yields
// zero rows.
TEST_P(BoundRowsTest, NoRowsReadAsAnEmptyTable) {
    const db::BoundRows none = kinds();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(none.table(db().dialect(), "r")), {none.value()})
                  .toInt(),
              0);
}

TEST_P(BoundRowsTest, ARowOfTheWrongWidthIsRefused) {
    db::BoundRows rows = kinds();
    // The row has two values against kinds()'s five columns, and add throws at once.
    EXPECT_THROW(rows.add({1, "SHORT"}), inv::Error);
}

// Each TEST_P above runs once per backend this macro instantiates.
INVENTORY_INSTANTIATE_BACKENDS(BoundRowsTest);

}  // namespace
