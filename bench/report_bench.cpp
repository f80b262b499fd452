// A 20,000-row grouped report: time to its first page as the viewer shows it (the rows page one
// needs read and laid out, page one painted; the rest read after the time is taken) against the bare query reading the rows page one
// shows, and to the full PDF against the bare query reading every row; each check holds the
// codes of the rows the pages show, in order, against the query's; the sides run in turn and are
// given as min and median times and ratios;
// and the peak memory the spreadsheet export adds, at a quarter of the rows and at all of them.
// Usage: report_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary SQLite file; on the server a
// database of its own, made as its role and dropped at the end)
// Targets: first page at most 1.5x the query; memory of the export flat (the same at both sizes).
#include "BenchDatabase.h"
#include "ShownRows.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

namespace {

constexpr int kRows = 20000;
constexpr int kLocations = 40;

const char* kDefinition = R"json({
  "title": "Benchmark stock list",
  "parameters": [{"name": "{?Limit}", "type": "number"}],
  "query": ["SELECT LocationID, ItemID, ItemName, Qty, Cost, Qty * Cost AS Amount, Received",
            "FROM tbBenchReport ORDER BY LocationID, ItemID LIMIT {?Limit}"],
  "pageHeader": [{"center": "{@Title}", "bold": true, "size": 11}],
  "pageFooter": [{"left": "Printed {@PrintTime}", "right": "Page {@Page} of {@Pages}"}],
  "columns": [
    {"field": "ItemID", "caption": "Item Code", "width": 25},
    {"field": "ItemName", "caption": "Description", "width": 60},
    {"field": "Qty", "caption": "Quantity", "width": 25, "format": "#,##0.00"},
    {"field": "Cost", "caption": "Unit Cost", "width": 25, "format": "#,##0.0000"},
    {"field": "Amount", "caption": "Amount", "width": 30, "format": "#,##0.00"},
    {"field": "Received", "caption": "Received", "width": 25, "format": "MM/dd/yyyy"}
  ],
  "groups": [{"field": "LocationID", "header": "Location {LocationID}",
              "footer": {"text": "{@Count} items", "sums": ["Qty", "Amount"]}}],
  "totals": {"text": "Grand total ({@Count} items)", "sums": ["Qty", "Amount"]}
})json";

const char* kBareQuery =
    "SELECT LocationID, ItemID, ItemName, Qty, Cost, Qty * Cost AS Amount, Received "
    "FROM tbBenchReport ORDER BY LocationID, ItemID LIMIT ?";



void fill(db::Connection& connection) {
    connection.executeScript(
        "DROP TABLE IF EXISTS tbBenchReport;\n"
        "CREATE TABLE tbBenchReport (LocationID VARCHAR(10), ItemID VARCHAR(20), ItemName VARCHAR(100), "
        "Qty NUMERIC(19,5), Cost NUMERIC(19,5), Received TIMESTAMP);");
    db::Transaction transaction(connection);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    db::Statement insert(connection, "INSERT INTO tbBenchReport VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i)
        insert.execute({QStringLiteral("L%1").arg(i % kLocations, 2, 10, QChar('0')),
                        QString::number(100000 + i), QStringLiteral("Item name number %1").arg(i),
                        (i % 97) * 1.5, (i % 13) * 2.25, start.addDays(i % 365)});
    transaction.commit();
}

// Kilobytes of the process's peak and current resident memory (Linux).
long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

// The peak memory that writing the spreadsheet adds to what the laid-out report already holds.
double exportPeakMb(const report::Document& document, const QString& path) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");  // resets the peak to the current size
    clear.close();
    const long before = statusKb("VmRSS:");
    document.writeXlsx(path);
    return (statusKb("VmHWM:") - before) / 1024.0;
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    // On a server, a database of its own with its report reader, dropped at the end.
    bench::BenchDatabase database(argc, argv, QStringLiteral("report"));
    db::Connection& connection = database.connection();
    fill(connection);

    const auto definition = report::parseDefinition(kDefinition, "Bench.rpt");
    auto reportOf = [&](int rows) {
        auto r = std::make_shared<report::Report>(definition);
        r->setConnection(&connection);
        r->parameters().setValue(0, rows);
        return r;
    };
    const auto full = reportOf(kRows);

    // What the pages show against the query's rows: the codes of the rows page one shows against
    // as many rows of the query, those of every page against all of them.
    QSqlDatabase& bare = database.bare();
    int shownRows = 0;  // on page one, as the check found them
    const auto query = [&](int rows, bench::Digest* digest) {
        bench::runBare(bare, QString::fromLatin1(kBareQuery), {rows}, digest, {1});
    };
    int pages = 0;
    // As the viewer does, the page on show reads the rest of its report once its time is taken,
    // before the next run (dropped unread, its query would be stopped and the rest skipped
    // within the time).
    std::shared_ptr<report::Document> shown;
    const auto readRest = [&] {
        if (shown)
            full->complete(std::exchange(shown, nullptr));
    };
    const bench::Outcome firstPage = bench::compare(
        [&](bench::Digest* digest) {
            shown = full->runFirstPage();
            shown->pageImage(0, 96.0 / 72.0);
            if (digest) {
                bench::addShownCodes(*digest, *shown, QStringLiteral("Item Code"), 1);
                shownRows = int(digest->rows());
            }
        },
        [&](bench::Digest* digest) { query(shownRows, digest); }, 5, bench::Digest::Order::Kept, readRest);
    readRest();
    const QString pdf = QDir(folder.path()).filePath("bench.pdf");
    const bench::Outcome wholePdf = bench::compare(
        [&](bench::Digest* digest) {
            const auto document = full->run();
            document->writePdf(pdf);
            pages = document->pageCount();
            if (digest)
                bench::addShownCodes(*digest, *document, QStringLiteral("Item Code"));
        },
        [&](bench::Digest* digest) { query(kRows, digest); }, 5);

    const double quarterMb = exportPeakMb(*reportOf(kRows / 4)->run(), QDir(folder.path()).filePath("q.xlsx"));
    const double fullMb = exportPeakMb(*full->run(), QDir(folder.path()).filePath("f.xlsx"));

    std::printf("report_bench (%s, %d rows in %d groups, %d pages)\n",
                database.postgres() ? "PostgreSQL" : "SQLite", kRows, kLocations, pages);
    std::printf("  first page (%d rows shown):  %s  (target <= 1.50)\n", shownRows,
                bench::describe(firstPage, "first page", "its rows of the query").c_str());
    std::printf("  full PDF:    %s\n", bench::describe(wholePdf, "PDF", "query").c_str());
    std::printf("  xlsx export peak    %8.1f MB at %d rows, %.1f MB at %d rows (target: flat)\n", quarterMb,
                kRows / 4, fullMb, kRows);
    return firstPage.within(1.5) && wholePdf.fair() ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("report_bench", [&] { return measure(argc, argv); });
}
