// The master inventory list of the largest location (most stock-card rows) of a make-large-db
// database, for its busiest month: the refill of the work table (BuildMasterInventoryList:
// private copy, empty, fill, one transaction) against one bare set-based query reading the same
// rows and figures; the report laid out (refill, then rptMasterInvList.rpt read and paged, what
// the viewer waits for) and the whole report (the same, written as PDF) against the same query. The sides run interleaved; each prints its minimum and
// median.
// Usage: master_list_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string).
// Targets: the refill at most 2x the query; the whole PDF at most 10x.
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "shell/WorkTableBuilders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Every active item of the location with what the list prints of it: names, generic, item
// classification, supplier, unit, quantity out of the period, on hand, average cost, value.
const char* kBareQuery =
    "SELECT I.ItemID, M.ItemName, M.ItemDesc, G.GenericName, C.ItemClassificationName, S.SupplierName, "
    "U.UnitOfMeasure, M.Packing, O.QuantityOut, COALESCE(I.OnHand, 0), COALESCE(I.AverageCost, 0), "
    "COALESCE(I.OnHand, 0) * COALESCE(I.AverageCost, 0) "
    "FROM tbInvent I "
    "LEFT JOIN (SELECT ItemID, SUM(CASE WHEN SummaryCode IN ('PC', 'CC') THEN -Quantity ELSE Quantity END) "
    "AS QuantityOut FROM tbInvStockCard WHERE LocationID = ? AND TransDate >= ? AND TransDate < ? "
    "AND SummaryCode IN ('PH', 'CS', 'WD', 'PC', 'CC') GROUP BY ItemID) O ON O.ItemID = I.ItemID "
    "LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
    "LEFT JOIN tbforGeneric G ON G.GenericID = M.GenericID "
    "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
    "LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
    "LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
    "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)";

struct Side {
    const char* name;
    std::function<void()> work;
    std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: master_list_bench TARGET (a database made by bench/make-large-db)\n");
        return 2;
    }
    const db::ConnectionSettings settings = db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]));
    db::Connection connection(settings);
    QSqlDatabase bare = settings.addQtDatabase(QStringLiteral("bare"));
    bare.open();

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

    int rows = 0;
    int pages = 0;
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath("list.pdf");
    // The refill, then the report read and laid out (what the viewer waits for).
    const auto laidOut = [&] {
        shell::BuildMasterInventoryList(connection, location, start, end);
        auto report = report::Report::open(QStringLiteral(INVENTORY_REPORTS_DIR "/rptMasterInvList.rpt"));
        report->setTexts("BENCH GENERAL HOSPITAL", "1 BENCH STREET");
        report->setConnection(&connection);
        report->parameters().setValues({QStringLiteral("bench"), location, QString()});
        return report->run();
    };
    std::vector<Side> sides = {
        {"bare query", [&] {
             QSqlQuery query(bare);
             query.setForwardOnly(true);
             query.prepare(QString::fromLatin1(kBareQuery));
             for (const QVariant& value : QVariantList{location, start, end, location})
                 query.addBindValue(value);
             query.exec();
             rows = 0;
             while (query.next())
                 ++rows;
         }},
        {"refill", [&] { shell::BuildMasterInventoryList(connection, location, start, end); }},
        {"laid out", [&] { pages = laidOut()->pageCount(); }},
        {"whole PDF", [&] { laidOut()->writePdf(pdf); }},
    };
    sides[0].work();  // warms the caches for every side alike
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns; ++run)
        for (Side& side : sides) {
            QElapsedTimer timer;
            timer.start();
            side.work();
            side.ms.push_back(timer.nsecsElapsed() / 1e6);
        }

    const auto minimum = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const double queryMin = minimum(sides[0].ms), queryMedian = bench::median(sides[0].ms);
    std::printf("master_list_bench (%s, location %s, %s to %s, %d items, %d pages, %d interleaved runs)\n",
                settings.backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL", qPrintable(location),
                qPrintable(start.toString(Qt::ISODate)), qPrintable(end.toString(Qt::ISODate)), rows, pages, kRuns);
    const char* targets[] = {"", "target at most 2x", "for comparison", "goal at most 10x"};
    for (size_t i = 0; i < sides.size(); ++i) {
        const double min = minimum(sides[i].ms), median = bench::median(sides[i].ms);
        std::printf("  %-11s min %9.1f ms  median %9.1f ms", sides[i].name, min, median);
        if (i > 0)
            std::printf("   %5.2fx / %5.2fx the query (min / median; %s)", min / queryMin, median / queryMedian,
                        targets[i]);
        std::printf("\n");
    }
    bare.close();
    bare = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}
