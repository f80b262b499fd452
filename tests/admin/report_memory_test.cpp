#include "AdminProgram.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A report whose one value is larger than the tool's memory allows, printed by inventory-admin run
// as a program under a ceiling on its memory (RLIMIT_AS): 30 million characters of text on SQLite
// (more than the lowest ceiling holds, less than the highest), 30 MB of binary on PostgreSQL.
class ReportOutOfMemory : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override {
        if (!test_support::backendAvailable(GetParam()))
            GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
        if (GetParam() == db::Backend::SQLite) {
            target_ = sqlitePath();
            onDatabase([](db::Connection& c) { fill(c, "TEXT", "replace(hex(zeroblob(15000000)), '0', 'x')"); });
        } else {
            database_ = std::make_unique<test_support::TestDatabase>(GetParam(), test_support::TestDatabase::Content::Empty);
            onDatabase([](db::Connection& c) { fill(c, "BYTEA", "decode(repeat('ab', 30000000), 'hex')"); });
            const db::ConnectionSettings& s = database_->settings();
            target_ = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(s.host).arg(s.port).arg(s.database, s.user);
        }
    }
    // Work on the test's database; on SQLite on a connection closed before the tool runs: what the
    // tool leaves beside the file is its own.
    template <typename Work>
    void onDatabase(Work&& work) {
        if (GetParam() == db::Backend::SQLite) {
            db::Connection connection(db::ConnectionSettings::sqlite(sqlitePath()), db::Connection::Making::WhereMissing);
            work(connection);
        } else {
            work(database_->connection());
        }
    }
    static void fill(db::Connection& connection, const char* type, const char* bigValue) {
        connection.execute(QStringLiteral("CREATE TABLE tbRptBig (Id INTEGER, Big %1)").arg(type));
        connection.execute(QStringLiteral("INSERT INTO tbRptBig (Id, Big) SELECT 1, %1").arg(bigValue));
        db::ReadOnlyReads::install(connection);
    }
    QString sqlitePath() const { return home_.filePath(QStringLiteral("inventory.db")); }
    QString writeReport(const char* json) const {
        const QString path = home_.filePath(QStringLiteral("Big.rpt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        return path;
    }

    struct Outcome {
        QProcess::ExitStatus status;
        int exitCode;
        QString out;
        QString err;
    };
    Outcome report(const QStringList& arguments, qint64 memoryLimit) {
        QProcess tool;
        tool.setChildProcessModifier([memoryLimit] {
            const rlimit limit{rlim_t(memoryLimit), rlim_t(memoryLimit)};
            setrlimit(RLIMIT_AS, &limit);
        });
        admin_test::startAdminProgram(tool, home_,
                                      QStringList{QStringLiteral("--database"), target_, QStringLiteral("report")} +
                                          arguments);
        EXPECT_TRUE(tool.waitForFinished(120000));
        return {tool.exitStatus(), tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QTemporaryDir folder_;
    QDir home_{folder_.path()};
    std::unique_ptr<test_support::TestDatabase> database_;
    QString target_;
};

// Whatever the ceiling, the report prints the value (cut to its column) or ends in a plain
// message and a non-zero exit: never a crash, never an empty cell with success, never the
// database's files left behind; the value read from the main report's data or a subreport's.
TEST_P(ReportOutOfMemory, EndsInAPlainMessageOrPrintsTheValue) {
    const struct {
        const char* name;
        const char* json;
        QStringList output;
    } cases[] = {
        {"main report as text", R"({"query": "SELECT Id, Big FROM tbRptBig", "columns": [{"field": "Id"}, {"field": "Big"}]})",
         {"--text"}},
        {"main report as PDF", R"({"query": "SELECT Id, Big FROM tbRptBig", "columns": [{"field": "Id"}, {"field": "Big"}]})",
         {"--pdf", home_.filePath("Big.pdf")}},
        {"subreport", R"({"query": "SELECT Id FROM tbRptBig", "columns": [{"field": "Id"}],
                         "subreports": [{"name": "Values", "section": "reportFooter",
                                         "query": "SELECT Big FROM tbRptBig", "columns": [{"field": "Big"}]}]})",
         {"--text"}},
    };
    const QString outOfMemory = QStringLiteral("more data than this workstation's memory holds");
    for (const auto& c : cases) {
        const QString file = writeReport(c.json);
        int failed = 0;
        // Below what the value needs on SQLite, about what it needs, and enough there.
        for (const qint64 megabytes : {200, 250, 300}) {
            const Outcome outcome = report(QStringList{file} + c.output, megabytes << 20);
            const std::string where = std::string(c.name) + " within " + std::to_string(megabytes) + " MB";
            ASSERT_EQ(outcome.status, QProcess::NormalExit) << where << "\n" << outcome.err.toStdString();
            if (outcome.exitCode == 0) {
                // A value too wide for its column ends in an ellipsis; an empty cell has none.
                if (c.output.first() == QLatin1String("--text"))
                    EXPECT_TRUE(outcome.out.contains(QChar(0x2026))) << where << "\n" << outcome.out.toStdString();
            } else {
                ++failed;
                EXPECT_TRUE(outcome.err.contains(outOfMemory)) << where << "\n" << outcome.err.toStdString();
            }
            if (GetParam() == db::Backend::SQLite)
                for (const char* suffix : {"-wal", "-shm"})
                    EXPECT_FALSE(QFile::exists(sqlitePath() + suffix)) << where << ": " << suffix << " left";
        }
        EXPECT_GT(failed, 0) << c.name << ": no ceiling was low enough to matter";
    }
}

// Writing a PDF takes memory beyond what reading its data took: under any ceiling, the tool writes
// the whole file or ends in the plain message with no file left, the database closed. The ceilings
// tried halve the span between one too low and one high enough, and so come to lie where the
// reading fits and the writing does not.
TEST_P(ReportOutOfMemory, WritingAPdfEndsInAPlainMessageOrTheWholeFile) {
    // 20,000 rows of 1,000 characters: 334 pages.
    onDatabase([this](db::Connection& c) {
        c.execute(QStringLiteral("CREATE TABLE tbRptRows (Id INTEGER, Line TEXT)"));
        c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                 "INSERT INTO tbRptRows (Id, Line) SELECT i, %1 FROM n")
                      .arg(GetParam() == db::Backend::SQLite ? QLatin1String("replace(hex(zeroblob(500)), '0', 'x')")
                                                             : QLatin1String("repeat('x', 1000)")));
        db::ReadOnlyReads::install(c);
    });
    const QString file = writeReport(R"({"query": "SELECT Id, Line FROM tbRptRows ORDER BY Id",
                                         "columns": [{"field": "Id"}, {"field": "Line"}]})");
    const QString pdf = home_.filePath(QStringLiteral("Rows.pdf"));
    qint64 tooLow = 64LL << 20;
    qint64 enough = 2048LL << 20;
    int failedWriting = 0;
    while (enough - tooLow > (256LL << 10)) {
        const qint64 limit = (tooLow + enough) / 2;
        const Outcome outcome = report({file, QStringLiteral("--pdf"), pdf}, limit);
        const std::string where = "within " + std::to_string(limit >> 10) + " KB";
        ASSERT_EQ(outcome.status, QProcess::NormalExit) << where << "\n" << outcome.err.toStdString();
        if (outcome.exitCode == 0) {
            enough = limit;
            EXPECT_TRUE(outcome.out.contains(QLatin1String("Wrote 334 pages"))) << where << "\n" << outcome.out.toStdString();
        } else {
            tooLow = limit;
            EXPECT_EQ(outcome.exitCode, 1) << where;
            // The report's message, or the tool's own where memory ran out outside the report.
            EXPECT_TRUE(outcome.err.contains(QLatin1String("than this workstation's memory holds")) ||
                        outcome.err.contains(QLatin1String("needs more memory than this workstation has")))
                << where << "\n" << outcome.err.toStdString();
            EXPECT_FALSE(QFile::exists(pdf)) << where;
            failedWriting += outcome.err.contains(QLatin1String("Rows.pdf cannot be written")) ? 1 : 0;
        }
        QFile::remove(pdf);
        EXPECT_EQ(QDir(home_).entryList({QStringLiteral("*Rows.pdf*")}, QDir::Files | QDir::Hidden).join(' ').toStdString(), "")
            << where;
        if (GetParam() == db::Backend::SQLite)
            for (const char* suffix : {"-wal", "-shm"})
                EXPECT_FALSE(QFile::exists(sqlitePath() + suffix)) << where << ": " << suffix << " left";
    }
    EXPECT_GT(failedWriting, 0) << "no ceiling lay between what the reading needs and what the writing needs";
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportOutOfMemory, ::testing::ValuesIn(test_support::testBackends()),
                         test_support::backendName);

}  // namespace
