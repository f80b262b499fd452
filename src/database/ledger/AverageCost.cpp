#include "database/ledger/AverageCost.h"

#include "platform/db/Connection.h"

namespace database::ledger {

namespace {

constexpr int kCostDecimals = 5;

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
    const inv::Decimal stockBefore = db::field::decimal(connection.scalar(
        QStringLiteral("SELECT %1 FROM tbInvent WHERE ItemID = ?")
            .arg(db::Dialect::roundedToScale(
                QStringLiteral("SUM(CASE WHEN COALESCE(OnHand, 0) > 0 THEN OnHand ELSE 0 END + "
                               "CASE WHEN COALESCE(ADSStock, 0) > 0 THEN ADSStock ELSE 0 END)"))),
        {itemID}));
    const inv::Decimal averageBefore = db::field::decimal(connection.scalar(
        QStringLiteral("SELECT COALESCE(AverageCost, 0) FROM tbInvMaster WHERE ItemID = ?"), {itemID}));
    const QVariant average =
        QVariant::fromValue(movingAverageCost(stockBefore, averageBefore, quantityIn, costIn));
    connection.execute(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"),
                       {average, itemID});
    connection.execute(QStringLiteral("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ?"),
                       {average, itemID});
}

}  // namespace database::ledger
