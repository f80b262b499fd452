#include "database/ledger/AverageCost.h"

#include "platform/db/Connection.h"

namespace ledger {

namespace {

constexpr int kCostDecimals = 5;

inv::Decimal readDecimal(const QVariant& value) {
    return inv::Decimal::fromDouble(value.toDouble()).roundedHalfEven(kCostDecimals);
}

}  // namespace

inv::Decimal movingAverageCost(const inv::Decimal& stockBefore, const inv::Decimal& averageBefore,
                               const inv::Decimal& quantityIn, const inv::Decimal& costIn) {
    if (quantityIn <= inv::Decimal(0))
        return averageBefore;
    const inv::Decimal stock = stockBefore < inv::Decimal(0) ? inv::Decimal(0) : stockBefore;
    return (stock * averageBefore + costIn)
        .dividedBy(stock + quantityIn, kCostDecimals, inv::Rounding::HalfEven);
}

void applyReceiptToAverageCost(db::Connection& connection, const QString& itemID,
                               const inv::Decimal& quantityIn, const inv::Decimal& costIn) {
    if (quantityIn <= inv::Decimal(0))
        return;
    const inv::Decimal stockBefore = readDecimal(connection.scalar(
        QStringLiteral("SELECT SUM(CASE WHEN COALESCE(OnHand, 0) > 0 THEN OnHand ELSE 0 END + "
                       "CASE WHEN COALESCE(ADSStock, 0) > 0 THEN ADSStock ELSE 0 END) "
                       "FROM tbInvent WHERE ItemID = ?"),
        {itemID}));
    const inv::Decimal averageBefore = readDecimal(connection.scalar(
        QStringLiteral("SELECT COALESCE(AverageCost, 0) FROM tbInvMaster WHERE ItemID = ?"), {itemID}));
    const double average = movingAverageCost(stockBefore, averageBefore, quantityIn, costIn).toDouble();
    connection.execute(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"),
                       {average, itemID});
    connection.execute(QStringLiteral("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ?"),
                       {average, itemID});
}

}  // namespace ledger
