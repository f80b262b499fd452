#include "platform/core/Error.h"
#include "platform/db/ColumnRules.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Retry.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class ErrorKindTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript("CREATE TABLE tbSample (Code VARCHAR(5) NOT NULL PRIMARY KEY, Qty INTEGER);");
        db::installColumnRules(db());
        db().execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {"K", 1});
    }
    inv::ErrorKind kindOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const inv::Error& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no error";
        return inv::ErrorKind::General;
    }
};

// A caller tells a duplicate key, a refused row, a text too long or a lock not granted
// apart the same way on both backends, without the driver's own numbers.
TEST_P(ErrorKindTest, FailuresOfAKindLookTheSameOnBothBackends) {
    using inv::ErrorKind;
    EXPECT_EQ(kindOf([&] { db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"K"}); }),
              ErrorKind::DuplicateKey);
    EXPECT_EQ(kindOf([&] { db().execute("INSERT INTO tbSample (Code) VALUES (?)", {QVariant()}); }),
              ErrorKind::Constraint);
    EXPECT_EQ(kindOf([&] { db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"TOOLONG"}); }),
              ErrorKind::TooLong);
    EXPECT_EQ(kindOf([&] { db().execute("SELECT NoSuchColumn FROM tbSample"); }), ErrorKind::Statement);

    // Another workstation holds the row (and, on SQLite, the database's write lock).
    auto other = database().openAnother();
    db::Transaction holding(*other);
    other->execute("UPDATE tbSample SET Qty = ? WHERE Code = ?", {2, "K"});
    db().setCommandTimeout(1);
    EXPECT_EQ(kindOf([&] { db().execute("UPDATE tbSample SET Qty = ? WHERE Code = ?", {3, "K"}); }),
              ErrorKind::Busy);
}

TEST_P(ErrorKindTest, RetryRunsTheWholeUnitAgainOnlyAfterAConflict) {
    auto failing = [&](std::vector<inv::ErrorKind> failures) {
        int runs = 0;
        try {
            db::retryOnConflict(db(), [&] {
                db::Transaction transaction(db());
                db().execute("UPDATE tbSample SET Qty = Qty + 1 WHERE Code = ?", {"K"});
                if (size_t(runs++) < failures.size())
                    throw inv::Error(-1, "Test", "failed", failures[size_t(runs - 1)]);
                transaction.commit();
            });
        } catch (const inv::Error&) {
            return -runs;
        }
        return runs;
    };
    using inv::ErrorKind;
    EXPECT_EQ(failing({}), 1);
    EXPECT_EQ(failing({ErrorKind::Conflict, ErrorKind::Conflict}), 3);
    EXPECT_EQ(failing({ErrorKind::DuplicateKey}), -1);  // not a conflict: thrown at once
    EXPECT_EQ(failing({ErrorKind::Conflict, ErrorKind::Busy}), -2);
    EXPECT_EQ(failing(std::vector(db::kConflictAttempts, ErrorKind::Conflict)), -db::kConflictAttempts);
    // Only the committed runs counted.
    EXPECT_EQ(db().scalar("SELECT Qty FROM tbSample WHERE Code = ?", {"K"}).toInt(), 1 + 2);

    // Inside an outer transaction only the outermost unit may be repeated.
    db::Transaction outer(db());
    int runs = 0;
    EXPECT_THROW(db::retryOnConflict(db(), [&] {
        ++runs;
        throw inv::Error(-1, "Test", "failed", ErrorKind::Conflict);
    }), inv::Error);
    EXPECT_EQ(runs, 1);
}

// A connection whose set-up fails is closed and forgotten: each retry at sign-on leaked one.
TEST_P(ErrorKindTest, AConnectionWhoseSetUpFailsLeavesNothingOpen) {
    QTemporaryDir folder;
    db::ConnectionSettings settings = database().settings();
    QByteArray savedZone = qgetenv("TZ");
    if (GetParam() == db::Backend::SQLite) {
        // The Password part cannot be attached: its name is longer than a file's may be, the
        // main file's not.
        settings.sqlitePath = QDir(folder.path()).filePath(QString(245, 'b') + ".db");
    } else {
        // A time-zone name the server does not know.
        qputenv("TZ", "Nowhere/Atlantis");
    }
    const QStringList before = QSqlDatabase::connectionNames();
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            db::Connection broken(settings, db::Connection::Making::WhereMissing);
            ADD_FAILURE() << "the set-up did not fail";
        } catch (const inv::Error& e) {
            EXPECT_EQ(e.kind(), inv::ErrorKind::Connection) << e.what();
        }
    }
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

// A full disk (that of a new database being made, or of one being filled) fails every try alike
// until room is made: the message says so, not "Try again".
TEST_P(ErrorKindTest, AFullDiskSaysWhatToDoInsteadOfTryingAgain) {
    QString full;
    if (GetParam() == db::Backend::SQLite) {
        // The file may grow no further, as on a full disk.
        db().executeScript("CREATE TABLE tbBulk (Body TEXT)");
        db().executeScript(QStringLiteral("PRAGMA main.max_page_count = %1")
                               .arg(db().scalar("PRAGMA main.page_count").toInt()));
        full = "INSERT INTO tbBulk (Body) VALUES (?)";
    } else {
        full = "DO $$ BEGIN RAISE EXCEPTION 'could not extend file' USING ERRCODE = 'disk_full'; END $$";
    }
    try {
        db().execute(full, GetParam() == db::Backend::SQLite ? db::Params{QString(100000, 'x')} : db::Params{});
        ADD_FAILURE() << "written";
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains("disk that holds the database is full")) << e.what();
        EXPECT_FALSE(e.description().contains("Try again")) << e.what();
    }
}

// A statement the database refuses as written fails alike at every try: the message says what
// kind of failure it is (naming nothing of the statement: the log does), never "Try again".
TEST_P(ErrorKindTest, AStatementRefusedAsWrittenSaysWhatFailedInsteadOfTryingAgain) {
    const bool sqlite = GetParam() == db::Backend::SQLite;
    const struct {
        const char* statement;
        const char* says;
    } cases[] = {
        {"SELECT NoSuchColumn FROM tbSample", sqlite ? "no such column (1)" : "no such column (42703)"},
        {"SELECT Code FROM tbNoSuchTable", sqlite ? "no such table (1)" : "no such table (42P01)"},
        {"SELECT Code FROM tbSample ORDER BY Code COLLATE \"no-such-collation\"",
         sqlite ? "the statement cannot run as written (257)" : "no such collation, type or other object (42704)"},
    };
    for (const auto& c : cases)
        try {
            db().execute(QLatin1String(c.statement));
            ADD_FAILURE() << "ran: " << c.statement;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.what();
            EXPECT_FALSE(e.description().contains("Try again")) << e.what();
        }
}

INVENTORY_INSTANTIATE_BACKENDS(ErrorKindTest);

// PostgreSQL names only the type of a text that does not fit: the field is found in the
// statement among the bound texts longer than the limit.
TEST(TooLongMessage, NamesTheFieldThatDoesNotFit) {
    const QString pgText = "ERROR:  value too long for type character varying(5)\n(22001)";
    const QString longText = "ABCDEFG";
    struct Case { const char* sql; QVariantList params; const char* message; };
    const std::vector<Case> cases{
        {"INSERT INTO tbInvLocation (LocationID, Location) VALUES (?, ?)", {"01", longText},
         "Location is longer than 5 characters."},
        {"INSERT INTO tbA (Code, RRNumber) VALUES (?, ?), (?, ?), (?, ?)",
         {"a", "b", "c", "d", "e", longText}, "RR Number is longer than 5 characters."},
        {"INSERT INTO tbA (Code, Remark_Text) VALUES ('?', ?) ON CONFLICT (Code) DO UPDATE SET "
         "Remark_Text = excluded.Remark_Text", {longText}, "Remark Text is longer than 5 characters."},
        {"UPDATE tbA SET Qty = Qty + ?, SupplierID = ? WHERE Code = ?", {1, longText, "K"},
         "Supplier ID is longer than 5 characters."},
        {"UPDATE tbA SET Name = COALESCE(?, '') WHERE Code = ?", {longText, "K"},
         "A text is longer than 5 characters."},
        // Trailing blanks do not count (PostgreSQL drops them): the other text is the one.
        {"INSERT INTO tbA (ItemType, isADS) VALUES (?, ?)", {"AB        ", longText},
         "is ADS is longer than 5 characters."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::tooLongMessageFor(c.sql, c.params, pgText), c.message) << c.sql;
    EXPECT_EQ(db::tooLongMessage("ItemType", 1), "Item Type is longer than 1 character.");
}

// The log keeps the server's message and the statement's names, never a value, whatever the value
// holds: a quoted text that is no name of the statement goes with the rest of its line, which may
// be the value's own, even where the server would quote a name (a value cast to a table's name).
TEST(LoggedServerText, KeepsTheMessageAndNamesButNoPartOfAValue) {
    const struct {
        const char* databaseText;
        const char* code;
        const char* statement;
        const char* logged;
    } cases[] = {
        {"ERROR:  invalid input syntax for type integer: \"S3cr3t-H5\"\n(22P02)", "22P02", "SELECT CAST(? AS INTEGER)",
         "ERROR:  invalid input syntax for type integer ... (22P02)"},
        // a line break in the value: its first line ends inside the value
        {"ERROR:  invalid input syntax for type integer: \"S3cr3t-H5\nrest\"\nCONTEXT:  unnamed portal parameter $1",
         "22P02", "SELECT CAST(? AS INTEGER)", "ERROR:  invalid input syntax for type integer ... (22P02)"},
        {"ERROR:  invalid input syntax for type smallint: \"ab\"S3cr3t\nrest\"\nCONTEXT:  COPY tbSample, line 1",
         "22P02", "COPY tbSample FROM STDIN", "ERROR:  invalid input syntax for type smallint ... (22P02)"},
        {"ERROR:  invalid input syntax for type integer: \"a\" S3cr3t \"b\"", "22P02", "SELECT CAST(? AS INTEGER)",
         "ERROR:  invalid input syntax for type integer ... (22P02)"},
        {"ERROR:  value \"99999999999\" is out of range for type integer", "22003", "SELECT CAST(? AS INTEGER)",
         "ERROR:  value ... (22003)"},
        // a value where a name stands
        {"ERROR:  relation \"S3cr3t\" does not exist", "42P01", "SELECT quote_ident(Name)::regclass FROM tbSample",
         "ERROR:  relation ... (42P01)"},
        {"ERROR:  unrecognized configuration parameter \"\x1b]0;S3cr3t\x07\"", "42704",
         "SELECT current_setting(Name) FROM tbSample", "ERROR:  unrecognized configuration parameter ... (42704)"},
        {"JSON path error near 'S3cr3t'", "1", "SELECT json_extract('{}', Name) FROM tbSample",
         "JSON path error near ... (1)"},
        // names of the statement stay, a constraint's too, and so does a message that quotes none
        {"ERROR:  relation \"tbnosuchtable\" does not exist\nLINE 1: SELECT Code FROM tbNoSuchTable WHERE Code = $1",
         "42P01", "SELECT Code FROM tbNoSuchTable WHERE Code = ?",
         "ERROR:  relation ...; names: tbnosuchtable (42P01)"},
        {"ERROR:  null value in column \"code\" of relation \"tbsample\" violates not-null constraint\n"
         "DETAIL:  Failing row contains (null, S3cr3t).",
         "23502", "INSERT INTO tbSample (Code, Qty) VALUES (?, ?)",
         "ERROR:  null value in column ...; names: code, tbsample (23502)"},
        {"ERROR:  duplicate key value violates unique constraint \"tbsample_pkey\"\n"
         "DETAIL:  Key (code)=(S3cr3t) already exists.",
         "23505", "INSERT INTO tbSample (Code) VALUES (?)",
         "ERROR:  duplicate key value violates unique constraint ... (23505)"},
        {"ERROR:  column \"x\" is of type integer but expression is of type text: \"S3cr3t", "42804",
         "UPDATE tbSample SET x = ?", "ERROR:  column ...; names: x (42804)"},
        {"near \"SELEC\": syntax error", "1", "SELEC Code FROM tbSample", "near ...; names: SELEC (1)"},
        // a quote in a value after a word of the statement: the rest of the value is no name
        {"ERROR:  unrecognized configuration parameter \"X\" S3cr3t \x1b]0;PWNED\x07 tail\"", "42704",
         "SELECT current_setting(Name) AS X FROM tbSample",
         "ERROR:  unrecognized configuration parameter ...; names: X (42704)"},
        {"ERROR:  invalid input syntax for type integer: \"1\" TAPE\"", "22P02",
         "SELECT CAST(Name AS INTEGER) FROM tbSample WHERE 1 = 1", "ERROR:  invalid input syntax for type integer ... (22P02)"},
        // values written unquoted
        {"ERROR:  requested character too large for encoding: 1114163", "54000", "SELECT chr(Qty) FROM tbSample",
         "ERROR:  requested character too large for encoding ... (54000)"},
        {"ERROR:  date field value out of range: 2051-13-01", "22008", "SELECT make_date(Qty, 13, 1) FROM tbSample",
         "ERROR:  date field value out of range ... (22008)"},
        {"ERROR:  invalid byte sequence for encoding \"UTF8\": 0xf0 0x9f", "22021",
         "SELECT convert_from(Code, 'UTF8') FROM tbSample", "ERROR:  invalid byte sequence for encoding ... (22021)"},
        {"ERROR:  operator does not exist: S3cr3t", "42883", "SELECT Name::regoper FROM tbSample",
         "ERROR:  operator does not exist ... (42883)"},
        // a number, or a word only a comment or a quoted text of the statement holds, is no name
        {"JSON path error near '10885241'", "1",
         "SELECT json_extract('{}', CAST(SUM(Qty) AS TEXT)) FROM tbSample -- 10885240 10885241 10885242",
         "JSON path error near ... (1)"},
        {"JSON path error near 'S3cr3t'", "1",
         "SELECT json_extract('{}', Name) FROM tbSample /* S3cr3t /* nested */ S3cr3t */ WHERE Name <> 'S3cr3t' "
         "AND Name <> E'\\' S3cr3t' AND Name <> $t$ S3cr3t $t$",
         "JSON path error near ... (1)"},
        {"ERROR:  division by zero", "22012", "SELECT 1 / Qty FROM tbSample", "ERROR:  division by zero (22012)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::loggedServerText(QSqlError("driver", c.databaseText, QSqlError::StatementError, c.code),
                                       c.statement)
                      .toStdString(),
                  c.logged);
    // Without the server's words, the driver's.
    EXPECT_EQ(
        db::loggedServerText(QSqlError("Unable to connect \"S3cr3t\nrest", QString(), QSqlError::ConnectionError), QString())
            .toStdString(),
        "Unable to connect ...");
}

// Why a statement was refused, for a message: the kind by the error's code, with the names the
// server gave that are words of the statement, and nothing it took from a value.
TEST(RefusalReason, TellsTheKindByItsCodeAndOnlyTheStatementsNames) {
    const struct {
        db::Backend backend;
        const char* databaseText;
        const char* code;
        const char* statement;
        const char* reason;
    } cases[] = {
        {db::Backend::PostgreSQL, "ERROR:  relation \"tbnosuchtable\" does not exist", "42P01",
         "SELECT Code FROM tbNoSuchTable", "no such table: tbnosuchtable (42P01)"},
        {db::Backend::PostgreSQL, "ERROR:  relation \"S3cr3t\" does not exist", "42P01",
         "SELECT quote_ident(Name)::regclass FROM tbSample", "no such table (42P01)"},
        {db::Backend::PostgreSQL, "ERROR:  column \"Code\" of relation \"S3cr3t\" does not exist", "42703",
         "SELECT has_column_privilege(Name, 'Code', 'SELECT') FROM tbSample", "no such column (42703)"},
        {db::Backend::PostgreSQL, "ERROR:  column \"Code\" of relation \"S3cr3t\" does not exist", "42703",
         "SELECT has_column_privilege(Name, Code, 'SELECT') FROM tbSample", "no such column: Code (42703)"},
        {db::Backend::PostgreSQL, "ERROR:  syntax error at or near \"FORM\"", "42601", "SELECT Code FORM tbSample",
         "syntax error: FORM (42601)"},
        {db::Backend::PostgreSQL, "ERROR:  invalid input syntax for type integer: \"S3cr3t\"", "22P02",
         "SELECT CAST(Name AS INTEGER) FROM tbSample", "a text that is not a value of its type (22P02)"},
        {db::Backend::PostgreSQL, "ERROR:  permission denied for table tbpasswordmain", "42501",
         "SELECT PasswordHash FROM Password.tbPasswordMain", "permission denied (42501)"},
        {db::Backend::SQLite, "no such column: NoSuchColumn", "1", "SELECT NoSuchColumn FROM tbSample",
         "no such column: NoSuchColumn (1)"},
        {db::Backend::SQLite, "near \"FORM\": syntax error", "1", "SELECT Code FORM tbSample",
         "syntax error: FORM (1)"},
        {db::Backend::SQLite, "JSON path error near '\x1b]0;S3cr3t\x07'", "1",
         "SELECT json_extract('{}', Name) FROM tbSample", "the statement cannot run as written (1)"},
        {db::Backend::SQLite, "JSON path error near '10885241'", "1",
         "SELECT json_extract('{}', CAST(SUM(Qty) AS TEXT)) FROM tbSample -- 10885240 10885241 10885242",
         "the statement cannot run as written (1)"},
        {db::Backend::SQLite, "JSON path error near 'S3cr3t'", "1",
         "SELECT json_extract('{}', Name) FROM tbSample -- S3cr3t", "the statement cannot run as written (1)"},
        {db::Backend::SQLite, "database or disk is full", "13", "INSERT INTO tbSample (Code) VALUES (?)",
         "disk full (13)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::refusalReason(c.backend, QSqlError("driver", c.databaseText, QSqlError::StatementError, c.code),
                                    c.statement)
                      .toStdString(),
                  c.reason);
}

// Two workstations lock the same two rows in opposite order: PostgreSQL breaks the deadlock
// by failing one of them, whose unit of work the retry helper runs again. Both increments
// arrive. (SQLite's immediate write lock serialises writers: no deadlock there.)
TEST(DeadlockRetry, PostgreSQLDeadlockVictimRunsAgainAndBothUnitsArrive) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    database.connection().executeScript(
        "CREATE TABLE tbBalance (Code VARCHAR(5) PRIMARY KEY, Qty INTEGER NOT NULL);\n"
        "INSERT INTO tbBalance VALUES ('A', 0), ('B', 0);");
    std::barrier bothHoldTheirFirstRow(2);
    std::atomic<int> attempts = 0, conflicts = 0;
    auto workstation = [&](const char* first, const char* second) {
        auto connection = database.openAnother();
        bool firstTry = true;
        try {
            db::retryOnConflict(*connection, [&] {
                ++attempts;
                db::Transaction transaction(*connection);
                try {
                    connection->execute("UPDATE tbBalance SET Qty = Qty + 1 WHERE Code = ?", {first});
                    if (std::exchange(firstTry, false))
                        bothHoldTheirFirstRow.arrive_and_wait();
                    connection->execute("UPDATE tbBalance SET Qty = Qty + 1 WHERE Code = ?", {second});
                } catch (const inv::Error& e) {
                    if (e.kind() == inv::ErrorKind::Conflict)
                        ++conflicts;
                    throw;
                }
                transaction.commit();
            });
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread one(workstation, "A", "B");
    std::thread two(workstation, "B", "A");
    one.join();
    two.join();
    EXPECT_GE(conflicts.load(), 1);
    EXPECT_EQ(attempts.load(), 2 + conflicts.load());
    EXPECT_EQ(database.connection().scalar("SELECT SUM(Qty) FROM tbBalance").toInt(), 4);
}

}  // namespace
