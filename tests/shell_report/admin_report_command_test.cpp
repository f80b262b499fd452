#include "admin/AdminTool.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "report/ReportFixture.h"
#include "shell_report/RefusedReportFiles.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sstream>
#include <vector>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class AdminReportCommand : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override { report_test::createStockTables(db()); }

    // Runs "inventory-admin COMMAND ARGS" against target; returns what it printed.
    QString run(const QString& name, const QStringList& args, const db::ConnectionSettings& target) {
        static const bool registered = (admin::addReportCommand(), admin::addDatabaseCommands(), true);
        (void)registered;
        for (const admin::Command& command : admin::commands()) {
            if (command.name != name)
                continue;
            QString printed;
            QTextStream out(&printed);
            std::istringstream noInput;
            admin::CommandContext context{target, args, out, {noInput}};
            command.run(context);
            out.flush();
            return printed;
        }
        ADD_FAILURE() << "no command " << name.toStdString();
        return QString();
    }
    // Runs "inventory-admin report ARGS" against the test database; returns what it printed.
    QString report(const QStringList& args) { return run(QStringLiteral("report"), args, database().settings()); }
    QStringList stock() { return {report_test::reportFile("StockBySupplier.rpt"), "S0001", "1,000", "12/31/2024", "no"}; }
    QTemporaryDir folder_;
};

TEST_P(AdminReportCommand, RendersTextPdfAndSpreadsheet) {
    const QString text = report(stock() << "--text");
    EXPECT_TRUE(text.contains("A2  Amoxicillin  1,200.00  2.2500  2,700.00  04/01/2024\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Grand total (1 items)"));

    const QString pdf = folder_.filePath("stock.pdf");
    EXPECT_EQ(report(stock() << "--pdf" << pdf), QString("Wrote 1 pages to %1.\n").arg(pdf));
    EXPECT_TRUE(report_test::pdfText(pdf).contains("Acme Drugs"));

    const QString xlsx = folder_.filePath("stock");
    EXPECT_EQ(report(stock() << "--xlsx" << xlsx), QString("Wrote %1.xlsx.\n").arg(xlsx));
    EXPECT_TRUE(report_test::sheetXml(xlsx + ".xlsx").contains("<v>2700</v>"));
}

TEST_P(AdminReportCommand, RefusesUnclearArguments) {
    for (const QStringList& args :
         {stock(), stock() << "--text" << "--pdf" << "x.pdf", QStringList{"--text"}, stock() << "--pdf"}) {
        try {
            report(args);
            ADD_FAILURE() << args.join(' ').toStdString();
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("usage: report FILE")) << e.what();
        }
    }
}

// A database restored on another server comes without its report reader (a role belongs to the
// server): a report says what to run, the program's role cannot make the reader, and upgrade run
// by a superuser makes it again, with what it may read.
TEST_P(AdminReportCommand, UpgradeAsASuperuserMakesTheReaderThatARestoreLost) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    database::Schema::create(db());
    test_support::dropReportReader(database().settings());
    const QString says = QStringLiteral("has no role for its reports to read through");
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { report(stock() << "--text"); },
             [&] { run(QStringLiteral("upgrade"), {}, database().settings()); }}) {
        try {
            attempt();
            ADD_FAILURE() << "done without the reader";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(says)) << e.what();
            EXPECT_TRUE(e.description().contains("run \"inventory-admin upgrade --superuser CONNECTION\"")) << e.what();
        }
    }
    run(QStringLiteral("upgrade"), {"--superuser", test_support::superuserServer()}, database().settings());
    EXPECT_TRUE(report(stock() << "--text").contains("A2  Amoxicillin  1,200.00"));
    const db::ReadOnlyReads readOnly(db());
    EXPECT_THROW(readOnly.open("SELECT AccessCodeHash FROM tbInvAccessCode", {}, {.rows = 10}), inv::Error);
}

// Each report file takes values of its own: --help lists them in order with what each takes,
// and more values than the file takes are refused with the same list.
TEST_P(AdminReportCommand, ListsTheValuesOfTheFile) {
    const QString listed = "StockBySupplier.rpt takes 4 values, in this order:\n  1. SupplierID: text\n"
                           "  2. MinQty: number\n  3. AsOf: date (MM/dd/yyyy)\n  4. ActiveOnly: yes or no\n";
    const QString help = report({report_test::reportFile("StockBySupplier.rpt"), "--help"});
    EXPECT_TRUE(help.endsWith(listed)) << help.toStdString();
    try {
        report(stock() << "extra" << "--text");
        ADD_FAILURE() << "five values taken";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.description() + '\n', "5 values were given; " + listed);
    }
}

// A report file whose query would write fails with a clear message and changes nothing: a
// query that is no SELECT is refused before it runs, and every read runs read-only (which stops
// a writing WITH on PostgreSQL; SQLite has none).
TEST_P(AdminReportCommand, AReportThatWouldWriteChangesNothing) {
    QStringList queries = {"DELETE FROM tbRptSupplier RETURNING SupplierID AS Code"};
    if (GetParam() == db::Backend::PostgreSQL)
        queries << "WITH gone AS (DELETE FROM tbRptSupplier RETURNING SupplierID) SELECT SupplierID AS Code FROM gone";
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        const QString path = folder_.filePath("Writes.rpt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"query": "%1", "columns": [{"field": "Code"}]})").arg(query).toUtf8());
        file.close();
        try {
            report({path, "--text"});
            ADD_FAILURE() << "it ran";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("Writes.rpt")) << e.what();
            EXPECT_TRUE(e.description().contains("only read")) << e.what();
        }
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptSupplier").toInt(), 2);
    }
}

// A report file the database refuses for good says so, and why, as the log has it.
TEST_P(AdminReportCommand, AReportFileTheDatabaseRefusesSaysWhy) {
    database::Schema::create(db());
    for (const refused_reports::RefusedFile& refused : refused_reports::refusedFiles(GetParam())) {
        SCOPED_TRACE(refused.query.toStdString());
        try {
            report({refused_reports::writeReportFile(folder_.path(), refused.query), "--text"});
            ADD_FAILURE() << "it ran";
        } catch (const inv::Error& e) {
            refused_reports::expectRefusal(e.description(), refused);
        }
    }
}

// A database whose creation stopped midway (nothing made, some tables made, or no version row)
// is no fault of the report file: the report says the database was never finished and what to do.
TEST_P(AdminReportCommand, AHalfMadeDatabaseIsNotBlamedOnTheReportFile) {
    const QString reads = refused_reports::writeReportFile(folder_.path(),
                                                           "SELECT LocationID AS Code FROM tbInvStockCard");
    std::vector<std::function<void()>> halfMade = {
        [] {},
        [&] { db().executeScript(database::Schema::fileText("020_master_data.sql")); },
    };
    if (GetParam() == db::Backend::PostgreSQL)  // the SQLite files are checked before that
        halfMade.push_back([&] { db().executeScript("CREATE TABLE tbSchemaVersion (Version INTEGER NOT NULL)"); });
    for (size_t i = 0; i < halfMade.size(); ++i) {
        SCOPED_TRACE(i);
        halfMade[i]();
        try {
            report({reads, "--text"});
            ADD_FAILURE() << "it ran";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("The database %1 was never finished")
                                                     .arg(database().settings().displayName())))
                << e.what();
            EXPECT_TRUE(e.description().contains("inventory-admin init")) << e.what();
            EXPECT_FALSE(e.description().contains("correct the report file")) << e.what();
        }
    }
}

INVENTORY_INSTANTIATE_BACKENDS(AdminReportCommand);

}  // namespace
