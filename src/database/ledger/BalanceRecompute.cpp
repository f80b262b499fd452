#include "database/ledger/BalanceRecompute.h"

#include "database/ledger/BalanceRule.h"
#include "database/ledger/SummaryCode.h"
#include "platform/db/Connection.h"

namespace database::ledger {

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

// The running balance of every row of the location that meets the condition on s.ItemID. The
// rows of an item fall into runs, each starting at a count or credit memo (the first run may
// start without one): a run starts from its count's balance (0 without one) and adds the signed
// quantities of its rows in ledger order.
QString runningBalancesQuery(const QString& condition) {
    const QString isCount =
        QStringLiteral("CASE WHEN s.SummaryCode IN ('%1') THEN 1 ELSE 0 END").arg(resettingCodes().join("', '"));
    return QStringLiteral(
               "SELECT StockCardID, %4 AS RunningBalance "
               "FROM (SELECT StockCardID, ItemID, TransDate, SignedQuantity, Run, "
               "MAX(CASE WHEN IsCount = 1 THEN CountBalance END) OVER (PARTITION BY ItemID, Run) AS Base "
               "FROM (SELECT StockCardID, ItemID, TransDate, IsCount, CountBalance, SignedQuantity, "
               "SUM(IsCount) OVER (PARTITION BY ItemID ORDER BY TransDate, StockCardID "
               "ROWS UNBOUNDED PRECEDING) AS Run "
               "FROM (SELECT s.StockCardID, s.ItemID, s.TransDate, %1 AS IsCount, "
               "COALESCE(s.Balance, 0) AS CountBalance, %2 AS SignedQuantity "
               "FROM tbInvStockCard s WHERE s.LocationID = ?%3) card) runs) based")
        .arg(isCount, signedQuantitySql(QStringLiteral("s")), condition,
             db::Dialect::roundedToScale(QStringLiteral("COALESCE(Base, 0) + SUM(SignedQuantity) OVER (PARTITION BY "
                                                        "ItemID, Run ORDER BY TransDate, StockCardID ROWS UNBOUNDED "
                                                        "PRECEDING)")));
}

// Writes the running balances of the location's rows that meet the condition on s.ItemID.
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
    const QString condition = rangeCondition(QStringLiteral("s.ItemID"), range, params);
    return writeRunningBalances(connection, condition, params);
}

int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID) {
    return writeRunningBalances(connection, QStringLiteral(" AND s.ItemID = ?"), {locationID, itemID});
}

int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    db::Params params = {locationID};
    const QString condition = rangeCondition(QStringLiteral("I.ItemID"), range, params);
    // The balance rows first, in item order as postings lock them, so that a posting in flight
    // is either wholly in the figures or waits for them.
    connection.open(QStringLiteral("SELECT I.ItemID FROM tbInvent I WHERE I.LocationID = ?%1 ORDER BY I.ItemID")
                            .arg(condition) +
                        connection.dialect().forUpdate(),
                    params);
    updateRunningBalances(connection, locationID, range);
    params << locationID;
    // The balance after an item's last row in ledger order is its balance by the rule.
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

}  // namespace database::ledger
