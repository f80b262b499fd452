// The stock card of the busiest item and location of a make-large-db database over the last year
// of its rows: the listing as the stock card window reads it (sp_Inv_StockCardList_ASC, every
// row and column into a recordset) and the summary (sp_Inv_StockCardSummary), each against one
// direct query computing the same rows or totals by the balance rule, run bare on a plain Qt
// connection, every value kept. The two sides run in turn.
// Usage: stock_card_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string); without stock-card rows the benchmark says so and ends.
// Target: at most 1.5x, by min and by median.
#include "BenchDatabase.h"
#include "database/procedures/StockCardProcedures.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <vector>

namespace {

// Every row of the item at the location up to the period's end, from the last count before the
// period on (the rows the procedures read), with its movement by the rule (a count's movement
// being the balance it set) and the number of the run of rows it belongs to (a count starts
// one). Parameters: location, item, the day after the period, location, item, the period's
// first day, a day before every row.
const char* kRuns =
    "SELECT s.*, SUM(CASE WHEN s.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END) OVER w AS Run, "
    "CASE WHEN s.SummaryCode IN ('AD', 'CM') THEN COALESCE(s.Balance, 0) "
    "WHEN s.SummaryCode = 'PU' AND EXISTS (SELECT 1 FROM tbInvRRDetails d WHERE d.RecordNumber = s.RRecordNumber "
    "AND d.ItemID = s.ItemID AND d.isADS = 1) THEN 0 "
    "WHEN s.SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN COALESCE(s.Quantity, 0) "
    "WHEN s.SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -COALESCE(s.Quantity, 0) ELSE 0 END AS Movement "
    "FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID = ? AND s.TransDate < ? "
    "AND s.TransDate >= COALESCE((SELECT MAX(c.TransDate) FROM tbInvStockCard c WHERE c.LocationID = ? "
    "AND c.ItemID = ? AND c.SummaryCode IN ('AD', 'CM') AND c.TransDate < ?), ?) "
    "WINDOW w AS (ORDER BY s.TransDate, s.StockCardID ROWS UNBOUNDED PRECEDING)";

// The rows of the period with their running balances, described. Parameters: those of kRuns,
// then the period's first day.
const QString kListing = QStringLiteral(
    "SELECT b.TransDate, b.AccountNumber, b.EmployeeNumber, b.IDNumber, b.PatientName, b.RefNum, "
    "CASE b.SummaryCode WHEN 'PU' THEN 'Received from ' || COALESCE(sup.SupplierName, b.TargetLocationID, '') "
    "WHEN 'RS' THEN 'Returned to ' || COALESCE(sup.SupplierName, b.TargetLocationID, '') "
    "WHEN 'RT' THEN 'Transfer from ' || COALESCE(loc.Location, b.TargetLocationID, '') "
    "WHEN 'WD' THEN 'Transfer to ' || COALESCE(loc.Location, b.TargetLocationID, '') "
    "WHEN 'AD' THEN 'Physical Count' WHEN 'CM' THEN 'Credit Memo Adjustment' "
    "WHEN 'PH' THEN CASE WHEN b.PatientType = 'I' THEN 'Inpatient Charge' ELSE 'Outpatient Charge' END "
    "WHEN 'CS' THEN 'Outpatient Cash' "
    "WHEN 'PC' THEN CASE WHEN b.PatientType = 'I' THEN 'Credit Memo - Inpatient Charge' "
    "ELSE 'Credit Memo - Outpatient Charge' END "
    "WHEN 'CC' THEN 'Credit Memo - Outpatient Cash' ELSE b.SummaryCode END AS Description, "
    "b.Quantity, b.Clerk, b.RunningBalance AS Balance, b.NetCost AS UnitCost, COALESCE(b.Quantity, 0) * COALESCE(b.NetCost, 0) AS TotalCost, "
    "b.SellingAmount, b.Consumption_Date AS ExpiryDate, b.UserID "
    "FROM (SELECT r.*, SUM(r.Movement) OVER (PARTITION BY r.Run ORDER BY r.TransDate, r.StockCardID "
    "ROWS UNBOUNDED PRECEDING) AS RunningBalance FROM (%1) r) b "
    "LEFT OUTER JOIN tbInvSupplier sup ON b.SummaryCode IN ('PU', 'RS') AND sup.SupplierID = b.TargetLocationID "
    "LEFT OUTER JOIN tbInvLocation loc ON b.SummaryCode IN ('RT', 'WD') AND loc.LocationID = b.TargetLocationID "
    "WHERE b.TransDate >= ? ORDER BY b.TransDate, b.StockCardID").arg(QLatin1String(kRuns));

// The period's totals by kind; a count's adjustment is the balance it set less the one before.
const QString kSummary = QStringLiteral(
    "SELECT SUM(CASE WHEN SummaryCode = 'WD' THEN Quantity END), SUM(CASE WHEN SummaryCode = 'WD' THEN Cost END), "
    "SUM(CASE WHEN SummaryCode = 'RT' THEN Quantity END), SUM(CASE WHEN SummaryCode = 'RT' THEN Cost END), "
    "SUM(CASE WHEN SummaryCode = 'PU' THEN Quantity END), SUM(CASE WHEN SummaryCode = 'PU' THEN Cost END), "
    "SUM(CASE WHEN SummaryCode = 'RS' THEN Quantity END), SUM(CASE WHEN SummaryCode = 'RS' THEN Cost END), "
    "SUM(CASE WHEN SummaryCode IN ('AD', 'CM') THEN RunningBalance - BalanceBefore END), "
    "SUM(CASE WHEN SummaryCode IN ('AD', 'CM') THEN (RunningBalance - BalanceBefore) * NetCost END), "
    "SUM(CASE WHEN Kind = 'I' THEN Sign * Quantity END), SUM(CASE WHEN Kind = 'I' THEN Sign * Cost END), "
    "SUM(CASE WHEN Kind = 'I' THEN Sign * COALESCE(SellingAmount, 0) END), "
    "SUM(CASE WHEN Kind = 'O' THEN Sign * Quantity END), SUM(CASE WHEN Kind = 'O' THEN Sign * Cost END), "
    "SUM(CASE WHEN Kind = 'O' THEN Sign * COALESCE(SellingAmount, 0) END), "
    "SUM(CASE WHEN Kind = 'C' THEN Sign * Quantity END), SUM(CASE WHEN Kind = 'C' THEN Sign * Cost END), "
    "SUM(CASE WHEN Kind = 'C' THEN Sign * COALESCE(SellingAmount, 0) END) "
    "FROM (SELECT b.*, LAG(b.RunningBalance, 1, 0) OVER (ORDER BY b.TransDate, b.StockCardID) AS BalanceBefore, "
    "COALESCE(b.Quantity, 0) * COALESCE(b.NetCost, 0) AS Cost, "
    "CASE WHEN b.SummaryCode IN ('PH', 'PC') AND b.PatientType = 'I' THEN 'I' WHEN b.SummaryCode IN ('PH', 'PC') "
    "THEN 'O' WHEN b.SummaryCode IN ('CS', 'CC') THEN 'C' END AS Kind, "
    "CASE WHEN b.SummaryCode IN ('PC', 'CC') THEN -1 ELSE 1 END AS Sign "
    "FROM (SELECT r.*, SUM(r.Movement) OVER (PARTITION BY r.Run ORDER BY r.TransDate, r.StockCardID "
    "ROWS UNBOUNDED PRECEDING) AS RunningBalance FROM (%1) r) b) c WHERE TransDate >= ?").arg(QLatin1String(kRuns));

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "stock_card_bench"))
        return 0;
    const db::ConnectionSettings settings = db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]));
    db::Connection connection(settings);
    bench::refuseUnfinished(connection);  // measured as it was made
    const db::Recordset busiest =
        connection.open("SELECT LocationID, ItemID, COUNT(*) AS Movements FROM tbInvStockCard "
                        "GROUP BY LocationID, ItemID ORDER BY COUNT(*) DESC LIMIT 1");
    if (busiest.recordCount() == 0) {
        std::puts("stock_card_bench: the target holds no stock card; make it with bench/make-large-db");
        return 0;
    }
    const QString location = busiest.text("LocationID");
    const QString item = busiest.text("ItemID");
    const QDate last = connection
                           .open("SELECT TransDate FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? "
                                 "ORDER BY TransDate DESC LIMIT 1",
                                 {location, item})
                           .dateTime("TransDate")
                           .date();
    const QDate first = last.addYears(-1).addDays(1);
    const database::StockCardPeriod card{location, item, first, last};
    const QDateTime from(first, QTime(0, 0));
    const QVariantList bareArgs{location, item, QDateTime(last.addDays(1), QTime(0, 0)), location, item, from,
                                QDateTime(QDate(1900, 1, 1), QTime(0, 0)), from};
    QSqlDatabase bare = bench::openBare(settings);

    // Both sides must give the same rows with the same values (every column, in order).
    int listed = 0;
    const bench::Outcome listing = bench::compare(
        [&](bench::Digest* digest) {
            const db::Recordset rows = database::sp_Inv_StockCardList_ASC(connection, card);
            listed = rows.recordCount();
            if (digest)
                digest->addRows(rows);
        },
        [&](bench::Digest* digest) { bench::runBare(bare, kListing, bareArgs, digest); });
    const bench::Outcome summary = bench::compare(
        [&](bench::Digest* digest) {
            const db::Recordset totals = database::sp_Inv_StockCardSummary(connection, card);
            if (digest)
                digest->addRows(totals);
        },
        [&](bench::Digest* digest) { bench::runBare(bare, kSummary, bareArgs, digest); });
    const char* backend = settings.backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL";
    std::printf("stock_card_bench (%s): item %s at location %s, %s to %s, %d rows listed (direct query: %lld)\n",
                backend, qPrintable(item), qPrintable(location), qPrintable(first.toString(Qt::ISODate)),
                qPrintable(last.toString(Qt::ISODate)), listed, listing.baseline.rows());
    std::printf("  listing: %s\n", bench::describe(listing, "procedure", "direct").c_str());
    std::printf("  summary: %s\n", bench::describe(summary, "procedure", "direct").c_str());
    const bool met = listing.within(1.5) && summary.within(1.5);
    std::printf("  target at most 1.5x: %s\n", met ? "met" : "NOT met");
    bare.close();
    return met ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("stock_card_bench", [&] { return measure(argc, argv); });
}
