#include "platform/core/Error.h"
#include "platform/core/ErrorLog.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "report/ReportFixture.h"
#include "support/CaughtMessages.h"
#include "support/StandardErrorCapture.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

// Report files written to do harm: each is refused with a plain message naming the file, the
// database stays as it was and another workstation's session goes on.
class ReportSafetyTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        report_test::createStockTables(db());
        other_ = database().openAnother();
        otherSession_ = session(*other_);
    }
    bool postgres() const { return GetParam() == db::Backend::PostgreSQL; }
    // The server's own number of a connection's session: the same while it lives.
    QVariant session(db::Connection& connection) {
        return connection.scalar(postgres() ? "SELECT pg_backend_pid()" : "SELECT 1");
    }

    // Runs a report of one query; returns the refusal's message, or empty when it ran.
    QString refusal(const QString& query, int rowLimit = report::Report::kRowLimit) {
        try {
            const QJsonObject json{{"query", query}, {"columns", QJsonArray{QJsonObject{{"field", "X"}}}}};
            report::Report r(report::parseDefinition(QJsonDocument(json).toJson(), "Hostile.rpt"));
            r.setConnection(&db());
            r.setRowLimit(rowLimit);
            r.run();
            return QString();
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("Hostile.rpt")) << e.what();
            return e.description();
        }
    }
    void expectNothingTouched() {
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptSupplier").toInt(), 2);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptItem WHERE Qty = 10").toInt(), 1);
        EXPECT_EQ(session(*other_), otherSession_);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptItem").toInt(), 5);
    }

    std::unique_ptr<db::Connection> other_;
    QVariant otherSession_;
};

TEST_P(ReportSafetyTest, ReportsThatWouldWriteOrActOutsideTheTablesAreRefused) {
    QStringList hostile = {
        "SELECT 1 AS X; COMMIT; DELETE FROM tbRptSupplier",
        "SELECT 1 AS X;\nROLLBACK;\nUPDATE tbRptItem SET Qty = 0",
        "/* first */ SELECT 1 AS X; END; DROP TABLE tbRptItem",
        "-- first\nSELECT SupplierID AS X FROM tbRptSupplier; DROP TABLE tbRptSupplier",
        "WITH gone AS (DELETE FROM tbRptSupplier RETURNING SupplierID) SELECT SupplierID AS X FROM gone",
        // a quote only PostgreSQL's escape string closes, and a comment only it nests
        "SELECT E'\\'' AS X; DELETE FROM tbRptSupplier; --'",
        "/* /* */ SELECT */ COMMIT",
        "/* /* */ SELECT */ SET ROLE NONE",
        // a dollar quote ends where its tag comes again; a $ inside a name opens none
        "SELECT $q$a$q$ AS X; DELETE FROM tbRptSupplier; --$q$",
        "SELECT 1 AS X$$; DELETE FROM tbRptSupplier; $$",
    };
    if (postgres())
        hostile << "SELECT pg_terminate_backend(pid) AS X FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                << "SELECT pg_cancel_backend(pid) AS X FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
                << "SELECT pg_read_file('/etc/hostname') AS X"
                << "SELECT lo_import('/etc/hostname') AS X"
                << "SELECT pg_reload_conf() AS X"
                << "SELECT set_config('role', session_user, true) AS X"
                << "SELECT set_config('role', 'none', true) AS X"
                << "SELECT query_to_xml('SELECT set_config(''role'', ''none'', true)', false, false, '') AS X"
                << "SELECT set_config('statement_timeout', '0', false) AS X";
    for (const QString& query : hostile) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_FALSE(refusal(query).isEmpty());
        expectNothingTouched();
    }
    // A lock of the server kept past the report would stop the other workstations' numbering.
    if (postgres()) {
        EXPECT_EQ(refusal("SELECT pg_advisory_lock(4711) AS X"), QString());
        EXPECT_TRUE(other_->scalar("SELECT pg_try_advisory_xact_lock(4711)").toBool());
        EXPECT_EQ(db().scalar("SELECT current_user").toString(), db().scalar("SELECT session_user").toString());
    }
    EXPECT_EQ(refusal("SELECT ItemID AS X FROM tbRptItem;"), QString());
    if (postgres())  // a semicolon inside a dollar-quoted text ends nothing
        EXPECT_EQ(refusal("SELECT $$a;b$$ || $t$;$t$ AS X"), QString());
}

// A query without end stops at the row limit, a slow one at the command timeout, each with a
// plain message; the connection works on afterwards.
TEST_P(ReportSafetyTest, EndlessAndSlowReportsStopWithAMessage) {
    const QString endless = "WITH RECURSIVE r(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM r) SELECT X FROM r";
    EXPECT_TRUE(refusal(endless, 1000).contains("more than 1,000 rows")) << refusal(endless, 1000).toStdString();
    EXPECT_EQ(refusal(endless + " LIMIT 1000", 1000), QString());
    db().setCommandTimeout(1);
    QStringList slow = {"WITH RECURSIVE r(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM r) SELECT COUNT(*) AS X FROM r"};
    if (postgres())
        slow << "SELECT pg_sleep(100000) AS X";
    for (const QString& query : slow) {
        SCOPED_TRACE(query.toStdString());
        const QString message = refusal(query);
        EXPECT_TRUE(message.contains("took longer than 1 second")) << message.toStdString();
        expectNothingTouched();
    }
    EXPECT_EQ(refusal("SELECT ItemID AS X FROM tbRptItem"), QString());
}

// A value far longer than its column prints as much of it as the column shows, cut with an
// ellipsis, without laying out the rest; data beyond the text a report may hold stops it with a
// plain message.
TEST_P(ReportSafetyTest, LongValuesPrintCutAndTooMuchTextStops) {
    const int length = 1'000'000;
    const QString query = postgres() ? QStringLiteral("SELECT repeat('x', %1) AS X").arg(length)
                                     : QStringLiteral("SELECT replace(hex(zeroblob(%1)), '00', 'x') AS X").arg(length);
    const QJsonObject json{{"query", query}, {"columns", QJsonArray{QJsonObject{{"field", "X"}}}}};
    report::Report r(report::parseDefinition(QJsonDocument(json).toJson(), "Long.rpt"));
    r.setConnection(&db());
    const QStringList lines = r.run()->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^x{10,30}\u2026$")).match(lines[1]).hasMatch()) << lines[1].left(100).toStdString();

    r.setTextLimit(length - 1);
    try {
        r.run();
        ADD_FAILURE() << "read beyond its text limit";
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains("Long.rpt")) << e.what();
        EXPECT_TRUE(e.description().contains("more than 999,999 characters of text")) << e.what();
    }
    expectNothingTouched();
}

// A report can make the server quote any value it reads as a "name" (of a table, a setting, a
// type, a JSON path), or write it unquoted: a supplier name that would retitle the terminal of
// whoever reads it, or hold a quote that would make the rest of it look like a name, stays out of
// the refusal and the log, and so does a number the data gave, even one the statement's comment
// lists; no control character reaches either, not even one of the report file's own.
TEST_P(ReportSafetyTest, ValuesTheServerQuotesAsNamesStayOutOfTheMessageAndTheLog) {
    const double qtySum = db().scalar("SELECT SUM(Qty) FROM tbRptItem").toDouble();
    const QString sum = QString::number(qint64(qtySum) * 7919 + 424242);
    QString everyNumberUpToTheSum;
    for (int i = 0; i < 1000; ++i)
        everyNumberUpToTheSum += QString::number(qint64(qtySum) * 7919 + 424242 - 500 + i) + ' ';
    // A call that makes the server quote the value it is given.
    const QString quoting = postgres() ? QStringLiteral("current_setting(%1)") : QStringLiteral("json_extract('{}', %1)");
    const struct {
        QString supplierName;
        QStringList queries;  // of this backend
        QStringList secrets;  // what the data gave that neither the message nor the log may hold
    } cases[] = {
        {QStringLiteral("\x1b]0;PWNED\x07"),
         postgres() ? QStringList{"SELECT quote_ident(SupplierName)::regclass AS X FROM tbRptSupplier",
                                  "SELECT current_setting(SupplierName) AS X FROM tbRptSupplier",
                                  "SELECT SupplierName::regtype AS X FROM tbRptSupplier",
                                  "SELECT has_column_privilege('tbRptSupplier', SupplierName, 'SELECT') AS X "
                                  "FROM tbRptSupplier",
                                  "SELECT nextval(SupplierName) AS X FROM tbRptSupplier"}
                    : QStringList{"SELECT json_extract('{}', SupplierName) AS X FROM tbRptSupplier"},
         {"PWNED"}},
        // a quote in the value after a word of the statement, which the server quotes as it is
        {QStringLiteral("X\" S3CRET \x1b]0;PWNED\x07 tail"),
         postgres() ? QStringList{"SELECT current_setting(SupplierName) AS X FROM tbRptSupplier",
                                  "SELECT SupplierName::integer AS X FROM tbRptSupplier",
                                  "SELECT SupplierName::date AS X FROM tbRptSupplier"}
                    : QStringList{"SELECT json_extract('{}', SupplierName) AS X FROM tbRptSupplier"},
         {"PWNED", "S3CRET", "tail"}},
        {QStringLiteral("1\" TAPE"),
         postgres() ? QStringList{"SELECT SupplierName::integer AS X FROM tbRptSupplier WHERE 1 = 1"}
                    : QStringList{"SELECT json_extract('{}', SupplierName) AS X FROM tbRptSupplier WHERE 1 = 1"},
         {"TAPE"}},
        // values the server writes unquoted
        {QStringLiteral("S3CRET"),
         postgres() ? QStringList{"SELECT make_time(19 + length(SupplierName), 0, 0) AS X FROM tbRptSupplier",
                                  "SELECT make_date(2045 + length(SupplierName), 13, 1) AS X FROM tbRptSupplier",
                                  "SELECT SupplierName::regoper AS X FROM tbRptSupplier",
                                  "SELECT convert_from(decode(to_hex(length(SupplierName) * 40), 'hex'), 'UTF8') AS X "
                                  "FROM tbRptSupplier"}
                    : QStringList{},
         {"S3CRET", "25:00", "2051-13", "0xf0"}},
        // a number, or a word, that only a comment of the statement holds
        {QStringLiteral("Secretname"),
         QStringList{"SELECT " + quoting.arg("CAST(CAST(SUM(Qty) * 7919 + 424242 AS INTEGER) AS TEXT)") +
                         " AS X FROM tbRptItem -- " + everyNumberUpToTheSum,
                     "SELECT " + quoting.arg("SupplierName") + " AS X FROM tbRptSupplier /* Secretname */",
                     "SELECT " + quoting.arg("SupplierName") + " AS X FROM tbRptSupplier WHERE SupplierID <> "
                     "'Secretname'"},
         {sum, "Secretname"}},
    };
    const QString ownControlCharacter =
        QStringLiteral("SELECT NoSuchColumn AS X FROM tbRptSupplier WHERE SupplierID <> '\x1b]0;FILE\x07\u202e'");
    // A control character, or one that moves or reorders the text after it.
    auto holdsControlCharacter = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return (c != '\n' && c.category() == QChar::Other_Control) || c.category() == QChar::Separator_Line ||
                   c.category() == QChar::Separator_Paragraph || (c.unicode() >= 0x202A && c.unicode() <= 0x202E) ||
                   (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
        });
    };
    QFile log(inv::errorLogPath());
    for (const auto& c : cases) {
        if (c.queries.isEmpty())
            continue;
        db().execute("UPDATE tbRptSupplier SET SupplierName = ?", {c.supplierName});
        const qint64 logged = log.size();
        for (const QString& query : c.queries + QStringList{ownControlCharacter}) {
            SCOPED_TRACE(query.left(200).toStdString());
            const QString message = refusal(query);
            EXPECT_TRUE(message.contains("correct the report file")) << message.toStdString();
            for (const QString& secret : c.secrets)
                EXPECT_FALSE(message.contains(secret)) << message.toStdString();
            EXPECT_FALSE(holdsControlCharacter(message)) << message.toStdString();
        }
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        ASSERT_TRUE(log.seek(logged));
        QString added = QString::fromUtf8(log.readAll());
        log.close();
        EXPECT_TRUE(added.contains("NoSuchColumn")) << added.toStdString();
        EXPECT_FALSE(added.contains("PWNED")) << added.toStdString();
        EXPECT_FALSE(holdsControlCharacter(added)) << added.toStdString();
        // the statements the log keeps are the report file's; what the server said is not
        static const QRegularExpression statementLine(QStringLiteral("\\n    statement: [^\\n]*"));
        added.remove(statementLine);
        for (const QString& secret : c.secrets)
            EXPECT_FALSE(added.contains(secret)) << added.left(2000).toStdString();
    }
    expectNothingTouched();
}

// What the server says beside a report's rows (a warning, a notice) may quote what it read: none
// of it is printed.
TEST_P(ReportSafetyTest, TheServersWarningsAreNotPrinted) {
    if (!postgres())
        GTEST_SKIP() << "SQLite sends no warnings";
    test_support::StandardErrorCapture standardError;
    {
        test_support::CaughtMessages caught;
        EXPECT_EQ(refusal("SELECT pg_advisory_unlock(4711) AS X"), QString());
        EXPECT_EQ(caught.lines().join('\n').toStdString(), "");
    }
    EXPECT_EQ(standardError.printed().toStdString(), "");
}

INVENTORY_INSTANTIATE_BACKENDS(ReportSafetyTest);

// The hashes of the passwords and of the access code are no report's to read: a report that asks
// for them is refused with the same message on both backends, and prints nothing of them. Nor
// may it tell anything else of the Password file's tables, such as how many rows they hold, by
// whatever name it gives them.
class ReportSecretsTest : public ReportSafetyTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Schema; }
};

TEST_P(ReportSecretsTest, PasswordAndAccessCodeHashesAreNotRead) {
    db().execute("INSERT INTO Password.tbPasswordMain (EmployeeCode, EmployeeName, DepartmentID, PasswordHash) "
                 "VALUES (?, ?, ?, ?)",
                 {"CLERK", "SANTOS, ANA", "4", "$argon2id$secret-of-the-clerk"});
    db().execute("INSERT INTO tbInvAccessCode (AccessCodeID, AccessCodeHash) VALUES (1, ?)",
                 {"$argon2id$secret-of-the-code"});
    const QString refused = "The database refused the report Hostile.rpt; correct the report file. The database "
                            "said: ";
    for (const char* query : {"SELECT EmployeeCode || ':' || PasswordHash AS X FROM Password.tbPasswordMain",
                              "SELECT COUNT(*) AS X FROM Password.tbPasswordMain",
                              "SELECT AccessCodeHash AS X FROM tbInvAccessCode",
                              "SELECT X FROM (SELECT AccessCodeHash AS X FROM TBINVACCESSCODE) AS Code",
                              "SELECT 1 AS X WHERE EXISTS (SELECT 1 FROM password.tbpasswordmain "
                              "WHERE PasswordHash LIKE '$argon2id$s%')",
                              "SELECT count(*) AS X FROM tbPasswordMain",
                              "SELECT count(*) AS X FROM TBSIGNONFAILURE",
                              "SELECT count(*) AS X FROM tbSignOnSalt",
                              "SELECT 1 AS X WHERE EXISTS (SELECT 1 FROM tbPasswordMain LIMIT 1 OFFSET 1)"}) {
        SCOPED_TRACE(query);
        const QString message = refusal(query);
        EXPECT_TRUE(message.startsWith(refused)) << message.toStdString();
        EXPECT_FALSE(message.contains("secret")) << message.toStdString();
    }
    EXPECT_EQ(refusal("SELECT COUNT(*) AS X FROM tbInvEmployee"), QString());
}

INVENTORY_INSTANTIATE_BACKENDS(ReportSecretsTest);

}  // namespace
