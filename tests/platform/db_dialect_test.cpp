/*
 * Checks that the SQL fragments built by the backend's dialect give the same rows and values on
 * each backend: case-insensitive LIKE and equality, inv_lower, date arithmetic and extraction, and
 * upsert. Each test starts from an empty database. prepare() runs the dialect's support script
 * before creating tbWords, so that inv_lower exists before any query uses it. It then seeds five
 * words. matches() binds one pattern to likeInsensitive on Word and returns the matching words
 * sorted.
 */
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class DialectTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        // The backend's helpers (inv_lower), which every database of the program has.
        if (const QString support = db().dialect().schemaSupport(); !support.isEmpty())
            db().executeScript(support);
        db().executeScript("CREATE TABLE tbWords (Word VARCHAR(50) PRIMARY KEY, Stamp TIMESTAMP);");
        // The words are chosen so that an unescaped "_" or "%" in a pattern, or a quote, would
        // change which rows match.
        for (const char* w : {"Amoxicillin 500mg", "AMOX_50%", "amoxXicillin", "Cotton", "O'Neil"})
            db().execute("INSERT INTO tbWords (Word) VALUES (?)", {w});
    }
    QStringList matches(const QString& pattern) {
        db::Recordset rs = db().open("SELECT Word FROM tbWords WHERE " +
                                         db().dialect().likeInsensitive("Word") + " ORDER BY Word",
                                     {pattern});
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text("Word");
        return out;
    }
};

TEST_P(DialectTest, LikeMatchesUserTextLiterallyAndIgnoresCase) {
    using db::Dialect;
    // Amoxicillin 500mg, AMOX_50% and amoxXicillin all start with "amox" once case is ignored.
    EXPECT_EQ(matches(Dialect::startsWithPattern("amox")).size(), 3);
    // If "_" acted as a wildcard, amoxXicillin would match too, because X fills that place; a
    // single row shows the underscore is matched literally.
    EXPECT_EQ(matches(Dialect::startsWithPattern("AMOX_")), QStringList{"AMOX_50%"});
    // If "%" acted as a wildcard, "Amoxicillin 500mg" would match as well, since it holds "50"
    // followed by more text.
    EXPECT_EQ(matches(Dialect::containsPattern("50%")), QStringList{"AMOX_50%"});
    EXPECT_EQ(matches(Dialect::startsWithPattern("o'n")), QStringList{"O'Neil"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbWords WHERE " +
                              db().dialect().equalsInsensitive("Word"), {"COTTON"}).toInt(), 1);
}

// SQLite's own LOWER folds ASCII only: the program's inv_lower folds every letter, as
// PostgreSQL does, so case-insensitive search gives the same rows on both backends.
TEST_P(DialectTest, LowerCaseFoldsEveryLetterOnBothBackends) {
    const std::vector<std::pair<QString, QString>> cases{
        {"already lower 123", "already lower 123"}, {"MiXeD Case_50%", "mixed case_50%"},
        {"NIÑO Syrup", "niño syrup"},               {"ÉCLAIR ÄÖÜ", "éclair äöü"},
        {"ПАРАЦЕТАМОЛ", "парацетамол"},             {"", ""},
    };
    for (const auto& [text, lowered] : cases)
        EXPECT_EQ(db().scalar("SELECT inv_lower(?)", {text}).toString(), lowered) << text.toStdString();
    // A null string stays null rather than becoming an empty string.
    EXPECT_TRUE(db().scalar("SELECT inv_lower(?)", {QVariant(QMetaType(QMetaType::QString))}).isNull());
    db().execute("INSERT INTO tbWords (Word) VALUES (?)", {"Niño Syrup"});
    // Matching the uppercase Ñ against the stored ñ needs inv_lower's folding beyond ASCII.
    EXPECT_EQ(matches(db::Dialect::startsWithPattern("NIÑO")), QStringList{"Niño Syrup"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbWords WHERE " +
                              db().dialect().equalsInsensitive("Word"), {"NIÑO SYRUP"}).toInt(), 1);
}

TEST_P(DialectTest, DateArithmeticKeepsOneStoredForm) {
    struct Case { QDateTime from; int amount; const char* unit; QDateTime expected; };
    const QTime t(10, 30);
    // 2024 is a leap year, so Feb 28 + 1 day gives Feb 29. The month cases cross a year boundary
    // in both directions. The time 10:30 must come through unchanged.
    const std::vector<Case> cases{
        {QDateTime(QDate(2024, 2, 28), t), 1, "day", QDateTime(QDate(2024, 2, 29), t)},
        {QDateTime(QDate(2024, 12, 15), t), 1, "month", QDateTime(QDate(2025, 1, 15), t)},
        {QDateTime(QDate(2024, 3, 10), t), -3, "month", QDateTime(QDate(2023, 12, 10), t)},
        {QDateTime(QDate(2023, 6, 1), t), 2, "year", QDateTime(QDate(2025, 6, 1), t)},
    };
    for (const Case& c : cases) {
        const QString sql = "SELECT " + db().dialect().addToDate("?", "?", c.unit) + " AS D";
        db::Recordset rs = db().open(sql, {c.from, c.amount});
        EXPECT_EQ(rs.dateTime("D"), c.expected) << c.unit << " " << c.amount;
        // The result compares correctly with stored values.
        db().execute("UPDATE tbWords SET Stamp = ? WHERE Word = 'Cotton'", {c.expected});
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbWords WHERE Stamp = " +
                                  db().dialect().addToDate("?", "?", c.unit), {c.from, c.amount}).toInt(), 1);
    }
    // Each placeholder takes its own bound value, so the same date is passed three times.
    db::Recordset parts = db().open("SELECT " + db().dialect().yearOf("?") + " AS Y, " +
                                    db().dialect().monthOf("?") + " AS M, " +
                                    db().dialect().dateOnly("?") + " AS D",
                                    {QDateTime(QDate(2024, 7, 9), t), QDateTime(QDate(2024, 7, 9), t),
                                     QDateTime(QDate(2024, 7, 9), t)});
    EXPECT_EQ(parts.integer("Y"), 2024);
    EXPECT_EQ(parts.integer("M"), 7);
    // dateOnly drops the time and leaves midnight.
    EXPECT_EQ(parts.dateTime("D"), QDateTime(QDate(2024, 7, 9), QTime(0, 0)));
}

TEST_P(DialectTest, UpsertInsertsThenUpdates) {
    // Parameters are bound in the order key columns, then the other columns.
    const QString sql = db().dialect().upsert("tbWords", {"Word"}, {"Stamp"});
    const QDateTime a(QDate(2020, 1, 1), QTime(0, 0)), b(QDate(2021, 1, 1), QTime(0, 0));
    db().execute(sql, {"New", a});
    // The second call finds Word 'New' already present, so it updates Stamp instead of adding a
    // row.
    db().execute(sql, {"New", b});
    EXPECT_EQ(db().open("SELECT Stamp FROM tbWords WHERE Word = 'New'").dateTime("Stamp"), b);
}

// Instantiates each DialectTest case for the backends, which tests read through GetParam().
INVENTORY_INSTANTIATE_BACKENDS(DialectTest);

}  // namespace
