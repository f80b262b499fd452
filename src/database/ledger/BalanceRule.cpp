#include "database/ledger/BalanceRule.h"

#include "domain/SummaryCode.h"
#include "platform/db/Dialect.h"

namespace database::ledger {

namespace {

// 'PU', 'RT', ... for an IN list.
QString quoted(const QStringList& codes) {
    return QLatin1Char('\'') + codes.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

QString adsReceiptCondition(const QString& alias) {
    return QStringLiteral("(%1.SummaryCode = 'PU' AND EXISTS (SELECT 1 FROM tbInvRRDetails ads "
                          "WHERE ads.RecordNumber = %1.RRecordNumber AND ads.ItemID = %1.ItemID "
                          "AND ads.isADS = 1))")
        .arg(alias);
}

// 1 for a count or credit memo of the stock-card row s, else 0.
QString countFlagSql() {
    return QStringLiteral("CASE WHEN s.SummaryCode IN (%1) THEN 1 ELSE 0 END").arg(quoted(domain::resettingCodes()));
}

}  // namespace

QString signedQuantitySql(const QString& alias) {
    return QStringLiteral("CASE WHEN %1 THEN 0 "
                          "WHEN %2.SummaryCode IN (%3) THEN COALESCE(%2.Quantity, 0) "
                          "WHEN %2.SummaryCode IN (%4) THEN -COALESCE(%2.Quantity, 0) "
                          "ELSE 0 END")
        .arg(adsReceiptCondition(alias), alias, quoted(domain::addingCodes()), quoted(domain::subtractingCodes()));
}

QString adsReceiptSql(const QString& alias) {
    return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(adsReceiptCondition(alias));
}

QString ledgerBalancesSql(const QString& condition) {
    // CountsFromHere: how many counts lie at or after the row in ledger order. The last count
    // has 1 and gives the base; the rows after it have 0 and move the balance.
    const QString isCount = countFlagSql();
    return QStringLiteral(
               "SELECT LocationID, ItemID, "
               "SUM(CASE WHEN CountsFromHere = 0 THEN SignedQuantity "
               "WHEN CountsFromHere = 1 AND IsCount = 1 THEN Balance ELSE 0 END) AS LedgerBalance "
               "FROM (SELECT s.LocationID, s.ItemID, COALESCE(s.Balance, 0) AS Balance, "
               "%1 AS IsCount, %2 AS SignedQuantity, "
               "SUM(%1) OVER (PARTITION BY s.LocationID, s.ItemID "
               "ORDER BY s.TransDate, s.StockCardID "
               "ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) AS CountsFromHere "
               "FROM tbInvStockCard s%3) ledger "
               "GROUP BY LocationID, ItemID")
        .arg(isCount, signedQuantitySql(QStringLiteral("s")),
             condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

QString runningBalancesSql(const QString& condition, const QStringList& columns) {
    // The rows of an item at a location fall into runs, each starting at a count or credit memo
    // (the first run may start without one); a run adds its rows' movements in ledger order, the
    // count's movement being the balance it set. One window orders the rows and numbers the
    // runs; the second sums each run, its rows already in order, so the stock card is read once,
    // in the order of its index.
    const QString isCount = countFlagSql();
    QString inner, outer;
    for (const QString& column : columns) {
        inner += QStringLiteral(", s.") + column;
        outer += QStringLiteral(", ") + column;
    }
    return QStringLiteral(
               "SELECT StockCardID, LocationID, ItemID, TransDate, OldBalance, IsLast%5, %1 AS RunningBalance FROM ("
               "SELECT s.StockCardID, s.LocationID, s.ItemID, s.TransDate, s.Balance AS OldBalance%6, "
               "CASE WHEN %2 = 1 THEN COALESCE(s.Balance, 0) ELSE %3 END AS Movement, "
               "SUM(%2) OVER card AS Run, CASE WHEN LEAD(s.StockCardID) OVER card IS NULL THEN 1 ELSE 0 END AS IsLast "
               "FROM tbInvStockCard s WHERE %4 "
               "WINDOW card AS (PARTITION BY s.LocationID, s.ItemID ORDER BY s.TransDate, s.StockCardID "
               "ROWS UNBOUNDED PRECEDING)) runs")
        .arg(db::Dialect::roundedToScale(QStringLiteral(
                 "SUM(Movement) OVER (PARTITION BY LocationID, ItemID, Run ORDER BY "
                 "TransDate, StockCardID ROWS UNBOUNDED PRECEDING)")),
             isCount, signedQuantitySql(QStringLiteral("s")), condition, outer, inner);
}

}  // namespace database::ledger
