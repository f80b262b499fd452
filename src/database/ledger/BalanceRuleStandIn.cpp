/*
 * Builds the SQL of the balance rule and locks one balance row. A row's summary code decides its
 * effect: "AD" and "CM" rows set a new base from their stored Balance; the listed codes add or
 * subtract Quantity; any other code does nothing. ledgerBalancesSql combines these into one
 * balance per item and location, and lockBalanceRow holds an item's tbInvent row for the caller's
 * transaction.
 */
#include "database/ledger/BalanceRuleStandIn.h"

#include "platform/db/Connection.h"

namespace database::ledger {

// These are the same two codes that ledgerBalancesSql writes out literally in its IsCount
// expression.
QStringList resettingCodes() { return {QStringLiteral("AD"), QStringLiteral("CM")}; }

QString signedQuantitySql(const QString& a) {
    // A NULL Quantity counts as 0, and any code outside both lists, "AD" and "CM" included, gives
    // 0. For example, an "RT" of 5 gives +5 and a "WD" of 5 gives -5.
    return QStringLiteral("CASE WHEN %1.SummaryCode IN ('PU','RT','PC','CC') THEN COALESCE(%1.Quantity, 0) "
                          "WHEN %1.SummaryCode IN ('WD','RS','PH','CS') THEN -COALESCE(%1.Quantity, 0) ELSE 0 END")
        .arg(a);
}

// CountsFromHere counts the resetting rows from each row to the end, ordered by TransDate and then
// StockCardID. The last reset contributes its Balance, the rows after it contribute their signed
// quantities, and earlier rows contribute 0. For example, "CM" with Balance 10 followed by "WD" 3
// gives 7. An item with no reset gives the sum of all its rows, and an empty condition adds no
// WHERE clause.
QString ledgerBalancesSql(const QString& condition) {
    const QString isCount = QStringLiteral("CASE WHEN s.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END");
    return QStringLiteral(
               "SELECT LocationID, ItemID, "
               "SUM(CASE WHEN CountsFromHere = 0 THEN SignedQuantity "
               "WHEN CountsFromHere = 1 AND IsCount = 1 THEN Balance ELSE 0 END) AS LedgerBalance "
               "FROM (SELECT s.LocationID, s.ItemID, COALESCE(s.Balance, 0) AS Balance, "
               "%1 AS IsCount, %2 AS SignedQuantity, "
               "SUM(%1) OVER (PARTITION BY s.LocationID, s.ItemID ORDER BY s.TransDate, s.StockCardID "
               "ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) AS CountsFromHere "
               "FROM tbInvStockCard s%3) ledger GROUP BY LocationID, ItemID")
        .arg(isCount, signedQuantitySql(QStringLiteral("s")),
             condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

// The select carries the dialect's row-lock suffix. When it returns no row, a row with OnHand 0 is
// inserted, so later updates of the pair find a row to change.
void lockBalanceRow(db::Connection& connection, const QString& locationID, const QString& itemID) {
    const QString lock = QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?") +
                         connection.dialect().forUpdate();
    if (connection.open(lock, {locationID, itemID}).isEmpty())
        connection.execute(QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand) VALUES (?, ?, 0)"),
                           {locationID, itemID});
}

}  // namespace database::ledger
