// The master inventory list of the largest location (most stock-card rows) of a make-large-db
// database, for its busiest month. The refill of the work table (BuildMasterInventoryList:
// private copy, empty, fill, one transaction) against one bare set-based query computing the
// same rows and figures from the base tables in the list's order (checked against the rows the
// report reads after the refill). The first page as the viewer shows it (the refill, the rows
// page one needs read and laid out, that page painted) against the report's own query over its
// filled work table reading the rows page one shows, and apart the completion the viewer reads
// after it (the whole report read and laid out); and the whole report (refill, read, laid out,
// written as PDF) against that query reading every row, with pages per second; both checked by
// the codes of the rows the pages show, in order. The sides run interleaved; each prints its
// minimum and median and the machine's load.
// Usage: master_list_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string).
// Targets: the refill at most 2x the query; the first page at most 1.5x; the whole PDF at most 10x.
#include "BenchDatabase.h"
#include "ShownRows.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "shell/WorkTableBuilders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

// What the list prints of every active item of the location, computed from the tables at once:
// classification, code, names, unit, packing, quantity out of the period, on hand, average
// cost and value (to the figures' scale), in the list's order.
const char* kBareQuery =
    "SELECT COALESCE(C.ItemClassificationName, '(NO CLASSIFICATION)') AS Classification, I.ItemID, "
    "COALESCE(M.ItemName, '') AS ItemName, COALESCE(M.ItemDesc, '') AS ItemDesc, "
    "COALESCE(U.UnitOfMeasure, '') AS UnitOfMeasure, M.Packing, O.QuantityOut, COALESCE(I.OnHand, 0) AS OnHand, "
    "COALESCE(I.AverageCost, 0) AS AverageCost, "
    "ROUND(CAST(COALESCE(I.OnHand, 0) * COALESCE(I.AverageCost, 0) AS NUMERIC), 5) AS TotalCost "
    "FROM tbInvent I "
    "LEFT JOIN (SELECT ItemID, ROUND(CAST(SUM(CASE WHEN SummaryCode IN ('PC', 'CC') THEN -Quantity ELSE Quantity END) "
    "AS NUMERIC), 5) AS QuantityOut FROM tbInvStockCard WHERE LocationID = ? AND TransDate >= ? AND TransDate < ? "
    "AND SummaryCode IN ('PH', 'CS', 'WD', 'PC', 'CC') GROUP BY ItemID) O ON O.ItemID = I.ItemID "
    "LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
    "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
    "LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
    "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL) "
    "ORDER BY Classification, ItemName, ItemDesc, I.ItemID";

// The bare connection's own copy of the work table (each connection fills a private copy of its
// own), holding the rows the program's refill left, for the report's query to read bare.
void fillBareWorkTable(QSqlDatabase& bare, db::Connection& connection) {
    const QString table = QStringLiteral("tbInvRptMasterInvList");
    if (connection.settings().backend == db::Backend::PostgreSQL) {
        bench::execBare(bare, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (LIKE %1)").arg(table));
    } else {
        const QString definition =
            connection.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .toString();
        bench::execBare(bare, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS") +
                                  definition.mid(QStringLiteral("CREATE TABLE").size()));
    }
    const db::Recordset rows = connection.open(QStringLiteral("SELECT * FROM %1").arg(table));
    QStringList marks;
    for (int column = 0; column < rows.fieldCount(); ++column)
        marks << QStringLiteral("?");
    bench::inBareTransaction(bare, [&] {
        bench::execBare(bare, QStringLiteral("DELETE FROM %1").arg(table));
        QSqlQuery insert(bare);
        insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QStringLiteral(", "))));
        for (int row = 0; row < rows.recordCount(); ++row) {
            for (int column = 0; column < rows.fieldCount(); ++column)
                insert.bindValue(column, rows.valueAt(row, column));
            if (!insert.exec())
                throw std::runtime_error("bare work table: " + insert.lastError().text().toStdString());
        }
    });
}

// The viewer's scale at its opening (the page's width fitting a view of about 1,300 pixels).
constexpr double kViewerPixelsPerPoint = 1300.0 / 792.0;

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "master_list_bench"))
        return 0;
    const db::ConnectionSettings settings = db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]));
    db::Connection connection(settings);
    bench::refuseUnfinished(connection);  // measured as it was made
    QSqlDatabase bare = bench::openBare(settings);

    const db::Recordset largest = connection.open(
        "SELECT LocationID, COUNT(*) FROM tbInvStockCard GROUP BY LocationID ORDER BY COUNT(*) DESC LIMIT 1");
    if (largest.isEmpty()) {
        std::fprintf(stderr, "The target holds no stock-card rows: make it with bench/make-large-db.\n");
        return 1;
    }
    const QString location = largest.valueAt(0, 0).toString();
    const db::Recordset busiest = connection.open(
        "SELECT MAX(TransDate) FROM tbInvStockCard WHERE LocationID = ? AND SummaryCode IN ('PH', 'CS', 'WD')",
        {location});
    const QDate last = busiest.valueAt(0, 0).toDateTime().date();
    const QDate start(last.year(), last.month(), 1);
    const QDate end = start.addMonths(1);

    const QString file = QStringLiteral(INVENTORY_REPORTS_DIR "/rptMasterInvList.rpt");
    const auto reportOf = [&] {
        auto report = report::Report::open(file);
        report->setTexts("BENCH GENERAL HOSPITAL", "1 BENCH STREET");
        report->setConnection(&connection);
        report->parameters().setValues({QStringLiteral("bench"), location, QString()});
        return report;
    };
    const QString listQuery = reportOf()->definition().main.source.query;
    // The list as the program has it: the refill, then the rows the report reads.
    const auto refilled = [&](bench::Digest* digest) {
        shell::BuildMasterInventoryList(connection, location, start, end);
        if (digest)
            digest->addRows(connection.open(listQuery));
    };
    const auto bareQuery = [&](bench::Digest* digest) {
        bench::runBare(bare, QString::fromLatin1(kBareQuery),
                       {location, QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0)), location}, digest);
    };
    int rows = 0;
    int pages = 0;
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath("list.pdf");
    constexpr int kRuns = 5;

    const bench::Outcome refill = bench::compare(refilled, bareQuery, kRuns);
    shell::BuildMasterInventoryList(connection, location, start, end);
    fillBareWorkTable(bare, connection);
    // The pages against the report's own query over its filled work table, every value read: the
    // codes of the rows the pages show against those of the query's rows, in order.
    int shownRows = 0;  // on page one, as the check found them
    const auto listRows = [&](std::optional<int> rows, bench::Digest* digest) {
        if (rows)
            bench::runBare(bare, listQuery + QStringLiteral(" LIMIT ?"), {*rows}, digest, {1});
        else
            bench::runBare(bare, listQuery, {}, digest, {1});
    };
    // The first page as the viewer shows it: the refill, the rows page one needs read and laid
    // out, that page painted. Its stages apart: the first page's document; page one painted.
    std::vector<double> firstPageRead, painted;
    const bench::Outcome firstPage = bench::compare(
        [&](bench::Digest* digest) {
            shell::BuildMasterInventoryList(connection, location, start, end);
            std::shared_ptr<report::Document> document;
            firstPageRead.push_back(bench::elapsedMs([&] { document = reportOf()->runFirstPage(); }));
            painted.push_back(bench::elapsedMs([&] { document->pageImage(0, kViewerPixelsPerPoint); }));
            if (digest) {
                bench::addShownCodes(*digest, *document, QStringLiteral("Code"), 1);
                shownRows = int(digest->rows());
            }
        },
        [&](bench::Digest* digest) { listRows(shownRows, digest); }, kRuns);
    // The completion the viewer reads once page one shows: the whole report read and laid out
    // (every page's place found), and of that the report's query alone.
    std::vector<double> completion, queryAlone;
    for (int run = 0; run < kRuns; ++run) {
        const auto report = reportOf();
        const auto first = report->runFirstPage();
        completion.push_back(bench::elapsedMs([&] { report->complete(first); }));
        queryAlone.push_back(bench::elapsedMs([&] { connection.open(listQuery); }));
    }
    // The whole report written as PDF, and, apart, the PDF writing alone of a laid-out report.
    std::vector<double> writing;
    const bench::Outcome wholePdf = bench::compare(
        [&](bench::Digest* digest) {
            shell::BuildMasterInventoryList(connection, location, start, end);
            const auto document = reportOf()->run();
            QElapsedTimer timer;
            timer.start();
            document->writePdf(pdf);
            writing.push_back(timer.nsecsElapsed() / 1e6);
            rows = document->rowCount();
            pages = document->pageCount();
            if (digest)
                bench::addShownCodes(*digest, *document, QStringLiteral("Code"));
        },
        [&](bench::Digest* digest) { listRows(std::nullopt, digest); }, kRuns);
    const bench::Figures written = bench::figuresOf(writing);
    // Per page: every page's texts placed (cut to their columns) apart from the PDF writing.
    std::vector<double> placing;
    {
        const auto document = reportOf()->run();
        for (int run = 0; run < kRuns; ++run)
            placing.push_back(bench::elapsedMs([&] {
                for (int page = 0; page < document->pageCount(); ++page)
                    document->page(page);
            }));
    }
    const bench::Figures placed = bench::figuresOf(placing);

    std::printf("master_list_bench (%s, location %s, %s to %s, %d items, %d pages, %d interleaved runs)\n",
                settings.backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL", qPrintable(location),
                qPrintable(start.toString(Qt::ISODate)), qPrintable(end.toString(Qt::ISODate)), rows, pages, kRuns);
    std::printf("  refill:     %s  (target at most 2x)\n", bench::describe(refill, "refill", "bare query").c_str());
    std::printf("  first page: %s  (goal at most 1.5x; its %d rows of the list's query)\n",
                bench::describe(firstPage, "first page", "list query").c_str(), shownRows);
    std::printf("  whole PDF:  %s  (goal at most 10x; the list's query)\n",
                bench::describe(wholePdf, "whole PDF", "list query").c_str());
    const auto stage = [](const char* name, const std::vector<double>& times) {
        const bench::Figures f = bench::figuresOf(times);
        std::printf("    %-34s %8.1f/%.1f ms (min/median)\n", name, f.min, f.median);
    };
    std::printf("  first page by stage:\n");
    stage("page one's rows read and laid out", firstPageRead);
    stage("page one painted", painted);
    std::printf("  completion, after page one shows:\n");
    stage("whole report read and laid out", completion);
    stage("  of which its query alone", queryAlone);
    std::printf("  per page (min/median): texts placed %.2f/%.2f ms; PDF writing alone %.2f/%.2f ms, %.0f/%.0f pages per "
                "second; whole PDF %.0f/%.0f pages per second\n",
                placed.min / pages, placed.median / pages, written.min / pages, written.median / pages,
                pages / written.min * 1000, pages / written.median * 1000, pages / wholePdf.timing.program.min * 1000,
                pages / wholePdf.timing.program.median * 1000);
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return refill.within(2.0) && firstPage.within(1.5) && wholePdf.within(10.0) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("master_list_bench", [&] { return measure(argc, argv); });
}
