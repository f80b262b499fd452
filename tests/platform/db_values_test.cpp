#include "platform/core/Decimal.h"
#include "platform/db/ColumnRules.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QTimeZone>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

inv::Decimal dec(const char* text) { return *inv::Decimal::parse(QString::fromLatin1(text)); }

class StoredValuesTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Name VARCHAR(100), "
            "Qty NUMERIC(19,5), Stamp TIMESTAMP);");
        db::installColumnRules(db());
    }
    void insert(const QString& code, const QVariant& name = {}, const QVariant& qty = {},
                const QVariant& stamp = {}) {
        db().execute("INSERT INTO tbSample (Code, Name, Qty, Stamp) VALUES (?, ?, ?, ?)",
                     {code, name, qty, stamp});
    }
};

// SQLite keeps NUMERIC as binary floating point: increments and sums drifted
// (1.5 plus 200 times 0.1 was stored as 21.500000000000036).
TEST_P(StoredValuesTest, MoneyAndQuantitiesStayExactAtTheColumnsScale) {
    insert("A", {}, 1.5);
    for (int i = 0; i < 200; ++i)
        db().execute("UPDATE tbSample SET Qty = Qty + ? WHERE Code = ?", {0.1, "A"});
    // Stored exactly: an equality with the exact value finds the row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Qty = ?", {QVariant::fromValue(dec("21.5"))}).toInt(), 1);
    const db::Recordset a = db().open("SELECT Qty FROM tbSample WHERE Code = 'A'");
    EXPECT_EQ(a.decimal("Qty"), dec("21.5"));
    EXPECT_EQ(a.text("Qty"), "21.5");

    // Bound values: a decimal binds exactly, anything finer than the scale is rounded as
    // PostgreSQL rounds (halves away from zero).
    struct Case { const char* code; QVariant bound; const char* stored; };
    const std::vector<Case> cases{
        {"D1", QVariant::fromValue(dec("1234567.12345")), "1234567.12345"},
        {"D2", QVariant::fromValue(dec("0.1234567")), "0.12346"},
        {"D3", QVariant::fromValue(dec("-2.7182818")), "-2.71828"},
        {"F1", 1.0 / 3.0, "0.33333"},
        {"F2", 0.1 * 3, "0.3"},
        {"I1", 42, "42"},
    };
    for (const Case& c : cases) {
        insert(c.code, {}, c.bound);
        const db::Recordset rs = db().open("SELECT Qty FROM tbSample WHERE Code = ?", {c.code});
        EXPECT_EQ(rs.decimal("Qty"), dec(c.stored)) << c.code;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Code = ? AND Qty = ?",
                              {c.code, QVariant::fromValue(dec(c.stored))}).toInt(), 1) << c.code;
    }

    // Sums computed in SQL: rounded to the scale, they compare and read exactly.
    db().execute("DELETE FROM tbSample");
    for (const char* q : {"0.1", "0.2", "-0.3", "0.7", "-0.7"})
        insert(q, {}, QVariant::fromValue(dec(q)));
    const QString sum = db::Dialect::roundedToScale("SUM(Qty)");
    EXPECT_EQ(db().scalar("SELECT CASE WHEN " + sum + " = 0 THEN 1 ELSE 0 END FROM tbSample").toInt(), 1);
    const db::Recordset total = db().open("SELECT SUM(Qty) AS Total FROM tbSample");
    EXPECT_EQ(total.decimal("Total"), inv::Decimal(0));
}

// A date-time in UTC or with an offset was stored on SQLite in another text form ("...Z")
// that no longer compared with the other stored times.
TEST_P(StoredValuesTest, DateTimesOfAnyZoneBindInOneStoredForm) {
    const QDateTime local(QDate(2024, 3, 1), QTime(8, 0, 0, 500));
    const QDateTime utc = local.toUTC();
    const QDateTime offset = local.toOffsetFromUtc(8 * 3600);
    insert("L", {}, {}, local);
    insert("U", {}, {}, utc);
    insert("O", {}, {}, offset);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT Stamp) FROM tbSample").toInt(), 1);
    for (const QDateTime& probe : {local, utc, offset}) {
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Stamp = ?", {probe}).toInt(), 3)
            << probe.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Stamp < ?", {probe.addMSecs(1)}).toInt(), 3);
    }
    db::Recordset rs = db().open("SELECT Stamp FROM tbSample ORDER BY Code");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs.dateTime("Stamp"), local);
}

// Text columns read back exactly as stored, however much they look like a date; only
// date columns are dates.
TEST_P(StoredValuesTest, TextThatLooksLikeADateReadsBackAsStored) {
    const QStringList names{"2024-03-01T08:00:00.500", "2024-03-01T24:00:00", "2024-03-01T08:00:00",
                            "2024-02-30T08:00:00.000"};
    const QDateTime stamp(QDate(2024, 3, 1), QTime(8, 0));
    for (int i = 0; i < names.size(); ++i)
        insert(QString::number(i), names[i], {}, stamp);

    db::Recordset snapshot = db().open("SELECT Name, Stamp, MAX(Stamp) OVER () AS Latest "
                                       "FROM tbSample ORDER BY Code");
    db::Cursor streamed = db().stream("SELECT Name, Stamp FROM tbSample ORDER BY Code");
    for (int i = 0; i < names.size(); ++i, snapshot.moveNext()) {
        ASSERT_TRUE(streamed.next());
        for (const QVariant& name : {snapshot.value("Name"), streamed.value("Name")}) {
            EXPECT_EQ(name.metaType().id(), QMetaType::QString);
            EXPECT_EQ(name.toString(), names[i]);
        }
        EXPECT_EQ(snapshot.text("Name"), names[i]);
        EXPECT_EQ(snapshot.value("Stamp").metaType().id(), QMetaType::QDateTime);
        EXPECT_EQ(streamed.value("Stamp").toDateTime(), stamp);
        // An expression has no declared type: the date readers still read it as a date.
        EXPECT_EQ(snapshot.dateTime("Latest"), stamp);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(StoredValuesTest);

}  // namespace
