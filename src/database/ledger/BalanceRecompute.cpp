#include "database/ledger/BalanceRecompute.h"

#include "database/ledger/BalanceRuleStandIn.h"
#include "platform/db/Connection.h"

namespace ledger {

namespace {

// "AND <column> > ? AND <column> <= ?" for the range's ends, with their values.
QString rangeCondition(const QString& column, const ItemRange& range, db::Params& params) {
    QString condition;
    if (range.after) {
        condition += QStringLiteral(" AND %1 > ?").arg(column);
        params << *range.after;
    }
    if (range.upTo) {
        condition += QStringLiteral(" AND %1 <= ?").arg(column);
        params << *range.upTo;
    }
    return condition;
}

// The running balance of every row of the location in the range: rows are grouped from each
// resetting row to the next; a group starts from the reset's base (0 before the first reset)
// and adds the movements dated after the reset's moment.
QString runningBalancesQuery(const QString& rangeCondition) {
    return QStringLiteral(
               "SELECT StockCardID, ROUND(COALESCE(Base, 0) + SUM(CASE WHEN ResetDate IS NULL OR TransDate > ResetDate "
               "THEN Signed ELSE 0 END) OVER (PARTITION BY ItemID, Grp ORDER BY TransDate, StockCardID "
               "ROWS UNBOUNDED PRECEDING), 5) AS RunningBalance "
               "FROM (SELECT StockCardID, ItemID, TransDate, Signed, Grp, "
               "MAX(CASE WHEN IsReset = 1 THEN TransDate END) OVER (PARTITION BY ItemID, Grp) AS ResetDate, "
               "MAX(CASE WHEN IsReset = 1 THEN ResetBase END) OVER (PARTITION BY ItemID, Grp) AS Base "
               "FROM (SELECT StockCardID, ItemID, TransDate, IsReset, ResetBase, Signed, "
               "SUM(IsReset) OVER (PARTITION BY ItemID ORDER BY TransDate, StockCardID "
               "ROWS UNBOUNDED PRECEDING) AS Grp "
               "FROM (SELECT S.StockCardID, S.ItemID, S.TransDate, %1 AS IsReset, %2 AS ResetBase, "
               "%3 * COALESCE(S.Quantity, 0) AS Signed "
               "FROM tbInvStockCard S WHERE S.LocationID = ?%4) C) G) B")
        .arg(resetsBalanceSql(QStringLiteral("S.SummaryCode")), resetBaseSql(QStringLiteral("S")),
             summaryCodeSignSql(QStringLiteral("S.SummaryCode")), rangeCondition);
}

// Writes the running balances of the location's rows that meet the condition on S.ItemID.
int writeRunningBalances(db::Connection& connection, const QString& condition, const db::Params& params) {
    return connection.execute(
        QStringLiteral("UPDATE tbInvStockCard SET Balance = R.RunningBalance FROM (%1) R "
                       "WHERE tbInvStockCard.StockCardID = R.StockCardID AND "
                       "(tbInvStockCard.Balance IS NULL OR tbInvStockCard.Balance <> R.RunningBalance)")
            .arg(runningBalancesQuery(condition)),
        params);
}

}  // namespace

int updateRunningBalances(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    db::Params params = {locationID};
    const QString condition = rangeCondition(QStringLiteral("S.ItemID"), range, params);
    return writeRunningBalances(connection, condition, params);
}

int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID) {
    return writeRunningBalances(connection, QStringLiteral(" AND S.ItemID = ?"), {locationID, itemID});
}

int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    updateRunningBalances(connection, locationID, range);
    db::Params params = {locationID};
    const QString condition = rangeCondition(QStringLiteral("I.ItemID"), range, params);
    params << locationID;
    return connection.execute(
        QStringLiteral("UPDATE tbInvent SET OnHand = N.NewOnHand FROM (SELECT I.ItemID, "
                       "COALESCE((SELECT S.Balance FROM tbInvStockCard S WHERE S.LocationID = I.LocationID "
                       "AND S.ItemID = I.ItemID ORDER BY S.TransDate DESC, S.StockCardID DESC LIMIT 1), 0) "
                       "AS NewOnHand FROM tbInvent I WHERE I.LocationID = ?%1) N "
                       "WHERE tbInvent.LocationID = ? AND tbInvent.ItemID = N.ItemID AND "
                       "(tbInvent.OnHand IS NULL OR tbInvent.OnHand <> N.NewOnHand)")
            .arg(condition),
        params);
}

}  // namespace ledger
