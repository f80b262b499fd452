#include "database/ledger/BalanceRuleStandIn.h"

#include "platform/db/Connection.h"

namespace ledger {

namespace {

inv::Decimal decimalOf(const QVariant& value) {
    return inv::Decimal::fromDouble(value.toDouble()).roundedHalfEven(5);
}

}  // namespace

QString summaryCodeSignSql(const QString& c) {
    return QStringLiteral("(CASE WHEN %1 IN ('PU','RT','PC','CC') THEN 1 "
                          "WHEN %1 IN ('WD','RS','PH','CS') THEN -1 ELSE 0 END)")
        .arg(c);
}

QString resetsBalanceSql(const QString& c) {
    return QStringLiteral("(CASE WHEN %1 IN ('AD','CM') THEN 1 ELSE 0 END)").arg(c);
}

QString resetBaseSql(const QString& a) {
    return QStringLiteral("(CASE WHEN %1.SummaryCode = 'AD' THEN COALESCE(%1.Quantity, 0) "
                          "ELSE COALESCE(%1.Balance, %1.Quantity, 0) END)")
        .arg(a);
}

void lockBalanceRow(db::Connection& connection, const QString& locationID, const QString& itemID) {
    const QString lock = QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?") +
                         connection.dialect().forUpdate();
    if (connection.open(lock, {locationID, itemID}).isEmpty())
        connection.execute(QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand) VALUES (?, ?, 0)"),
                           {locationID, itemID});
}

inv::Decimal balanceAt(db::Connection& connection, const QString& locationID, const QString& itemID,
                       const QDateTime& asOf) {
    const db::Recordset reset = connection.open(
        QStringLiteral("SELECT S.TransDate, %1 AS Base FROM tbInvStockCard S "
                       "WHERE S.LocationID = ? AND S.ItemID = ? AND S.TransDate <= ? AND %2 = 1 "
                       "ORDER BY S.TransDate DESC, S.StockCardID DESC LIMIT 1")
            .arg(resetBaseSql(QStringLiteral("S")), resetsBalanceSql(QStringLiteral("S.SummaryCode"))),
        {locationID, itemID, asOf});
    const QVariant from = reset.isEmpty() ? QVariant() : reset.value(0);
    const inv::Decimal base = reset.isEmpty() ? inv::Decimal() : decimalOf(reset.value(1));
    const QString after = from.isNull() ? QString() : QStringLiteral(" AND TransDate > ?");
    db::Params params = {locationID, itemID, asOf};
    if (!from.isNull())
        params << from;
    const QVariant sum = connection.scalar(
        QStringLiteral("SELECT SUM(%1 * COALESCE(Quantity, 0)) FROM tbInvStockCard "
                       "WHERE LocationID = ? AND ItemID = ? AND TransDate <= ?%2")
            .arg(summaryCodeSignSql(QStringLiteral("SummaryCode")), after),
        params);
    return base + decimalOf(sum);
}

inv::Decimal movementsAfter(db::Connection& connection, const QString& locationID,
                            const QString& itemID, const QDateTime& after) {
    return decimalOf(connection.scalar(
        QStringLiteral("SELECT SUM(%1 * COALESCE(Quantity, 0)) FROM tbInvStockCard "
                       "WHERE LocationID = ? AND ItemID = ? AND TransDate > ?")
            .arg(summaryCodeSignSql(QStringLiteral("SummaryCode"))),
        {locationID, itemID, after}));
}

}  // namespace ledger
