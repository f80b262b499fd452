#include "database/ledger/AverageCost.h"

#include "database/ledger/MovementPosting.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"

#include <QStringList>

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

void applyReceiptsToAverageCost(MovementPosting& posting, const std::vector<CostedReceipt>& receipts) {
    QStringList costed;
    db::BoundRows items({{QStringLiteral("ItemID"), db::JsonType::Text}});
    for (const CostedReceipt& receipt : receipts) {
        costed << receipt.itemID;
        items.add({receipt.itemID});
    }
    if (receipts.empty())
        return;
    posting.lock({}, costed);
    db::Connection& connection = posting.connection();
    const QString stockBefore = db::Dialect::roundedToScale(
        QStringLiteral("SUM(CASE WHEN COALESCE(I.OnHand, 0) > 0 THEN I.OnHand ELSE 0 END + "
                       "CASE WHEN COALESCE(I.ADSStock, 0) > 0 THEN I.ADSStock ELSE 0 END)"));
    db::Recordset before = connection.open(
        QStringLiteral("SELECT M.ItemID, COALESCE(M.AverageCost, 0) AS AverageCost, "
                       "COALESCE((SELECT %1 FROM tbInvent I WHERE I.ItemID = M.ItemID), 0) AS Stock "
                       "FROM tbInvMaster M WHERE M.ItemID IN (SELECT r.ItemID FROM %2)")
            .arg(stockBefore, items.table(connection.dialect(), QStringLiteral("r"))),
        {items.value()});
    std::map<QString, inv::Decimal> averages;
    for (before.moveFirst(); !before.eof(); before.moveNext()) {
        const QString item = before.text(QStringLiteral("ItemID"));
        const auto receipt = std::find_if(receipts.begin(), receipts.end(),
                                          [&](const CostedReceipt& r) { return r.itemID == item; });
        if (receipt->quantityIn > inv::Decimal(0))
            averages[item] = movingAverageCost(before.decimal(QStringLiteral("Stock")),
                                               before.decimal(QStringLiteral("AverageCost")), receipt->quantityIn,
                                               receipt->costIn);
    }
    writeAverageCosts(connection, averages);
}

void writeAverageCosts(db::Connection& connection, const std::map<QString, inv::Decimal>& averages) {
    if (averages.empty())
        return;
    db::BoundRows costs({{QStringLiteral("ItemID"), db::JsonType::Text},
                         {QStringLiteral("AverageCost"), db::JsonType::Number}});
    for (const auto& [item, average] : averages)
        costs.add({item, QVariant::fromValue(average)});
    for (const char* table : {"tbInvMaster", "tbInvent"})
        connection.execute(QStringLiteral("UPDATE %1 SET AverageCost = c.AverageCost FROM %2 WHERE %1.ItemID = c.ItemID")
                               .arg(QLatin1String(table), costs.table(connection.dialect(), QStringLiteral("c"))),
                           {costs.value()});
}

}  // namespace database::ledger
