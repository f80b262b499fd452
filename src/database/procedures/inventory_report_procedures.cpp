/*
 * Produces the inventory monitoring report for one location and period. Every value is computed by
 * a single SQL statement assembled from ledger and dialect helpers. Beginning and ending balances
 * both come from one ledger subquery applied at two cut-off dates. Quantities in and out over the
 * period are summed from the stock card, and any difference the movements do not explain is shown
 * as Adjustment.
 */
#include "database/ledger/BalanceRule.h"
#include "database/procedures/InventoryReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace database {

db::Recordset sp_Inv_InventoryMonitoring(db::Connection& connection, const MonitoringPeriod& period) {
    using db::Dialect;
    const QString location = period.locationID.trimmed();
    // The same "balance before a date" subquery is spliced in twice. It gives B at period.start
    // and E at period.dayAfterEnd, so Ending includes the whole last day.
    const QString balanceBefore = ledger::ledgerBalancesSql(QStringLiteral("s.LocationID = ? AND s.TransDate < ?"));
    const QString moved = ledger::signedQuantitySql(QStringLiteral("s"));
    // Signed movements are split into positive inflows and negated outflows, so both totals are
    // non-negative.
    const QString movedIn = Dialect::roundedToScale(QStringLiteral("SUM(CASE WHEN %1 > 0 THEN %1 ELSE 0 END)").arg(moved));
    const QString movedOut = Dialect::roundedToScale(QStringLiteral("SUM(CASE WHEN %1 < 0 THEN -(%1) ELSE 0 END)").arg(moved));
    // The part of the change the period's movements don't account for. Example: Beginning 10, In
    // 5, Out 3 and Ending 11 give 11 - 10 - 5 + 3 = -1.
    const QString adjustment = Dialect::roundedToScale(
        QStringLiteral("Ending - Beginning - COALESCE(P.QuantityIn, 0) + COALESCE(P.QuantityOut, 0)"));
    // The ending value is rounded to 2 places; the other quantities use roundedToScale's default
    // scale.
    const QString endingValue = Dialect::roundedToScale(QStringLiteral("Ending * COALESCE(I.AverageCost, 0)"), 2);
    // Only active items are listed (ItemStatus 0 or null). With excludeIdle, an item also needs at
    // least one stock card row in the period.
    return connection.open(
        QStringLiteral(
            "SELECT COALESCE(C.ItemClassificationName, '(NO CLASSIFICATION)') AS ItemClassificationName, I.ItemID, "
            "COALESCE(M.ItemName, '') AS ItemName, COALESCE(U.UnitOfMeasure, '') AS UnitOfMeasure, Beginning, "
            "COALESCE(P.QuantityIn, 0) AS QuantityIn, COALESCE(P.QuantityOut, 0) AS QuantityOut, "
            "%3 AS Adjustment, Ending, COALESCE(I.AverageCost, 0) AS AverageCost, %4 AS EndingValue "
            "FROM (SELECT I.*, COALESCE(B.LedgerBalance, 0) AS Beginning, COALESCE(E.LedgerBalance, 0) AS Ending "
            "FROM tbInvent I "
            "LEFT OUTER JOIN (%1) B ON B.ItemID = I.ItemID "
            "LEFT OUTER JOIN (%1) E ON E.ItemID = I.ItemID "
            "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)) I "
            "LEFT OUTER JOIN (SELECT s.ItemID, %5 AS QuantityIn, %6 AS QuantityOut FROM tbInvStockCard s "
            "WHERE s.LocationID = ? AND s.TransDate >= ? AND s.TransDate < ? GROUP BY s.ItemID) P "
            "ON P.ItemID = I.ItemID "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
            "LEFT OUTER JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
            "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
            "WHERE %2 "
            "ORDER BY ItemClassificationName, ItemName, I.ItemID")
            .arg(balanceBefore, period.excludeIdle ? QStringLiteral("P.ItemID IS NOT NULL") : QStringLiteral("1 = 1"),
                 adjustment, endingValue, movedIn, movedOut),
        {location, period.start, location, period.dayAfterEnd, location, location, period.start, period.dayAfterEnd});
}

}  // namespace database
