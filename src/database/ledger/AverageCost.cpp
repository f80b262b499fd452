#include "database/ledger/AverageCost.h"

#include "database/ledger/BalanceLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>
#include <algorithm>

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

void applyReceiptsToAverageCost(db::Connection& connection, const std::vector<CostedReceipt>& receipts) {
    constexpr std::size_t kItemsPerRead = 500;
    QStringList costed;
    for (const CostedReceipt& receipt : receipts)
        costed << receipt.itemID;
    lockStock(connection, {}, costed);
    const QString stockBefore = db::Dialect::roundedToScale(
        QStringLiteral("SUM(CASE WHEN COALESCE(I.OnHand, 0) > 0 THEN I.OnHand ELSE 0 END + "
                       "CASE WHEN COALESCE(I.ADSStock, 0) > 0 THEN I.ADSStock ELSE 0 END)"));
    db::Statement writeMaster(connection, QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"));
    db::Statement writeLocations(connection, QStringLiteral("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ?"));
    for (std::size_t first = 0; first < receipts.size(); first += kItemsPerRead) {
        const std::size_t end = std::min(receipts.size(), first + kItemsPerRead);
        QStringList marks;
        QVariantList items;
        for (std::size_t i = first; i < end; ++i) {
            marks << QStringLiteral("?");
            items << receipts[i].itemID;
        }
        db::Recordset before = connection.open(
            QStringLiteral("SELECT M.ItemID, COALESCE(M.AverageCost, 0) AS AverageCost, "
                           "COALESCE((SELECT %1 FROM tbInvent I WHERE I.ItemID = M.ItemID), 0) AS Stock "
                           "FROM tbInvMaster M WHERE M.ItemID IN (%2)")
                .arg(stockBefore, marks.join(QStringLiteral(", "))),
            items);
        for (before.moveFirst(); !before.eof(); before.moveNext()) {
            const QString item = before.text(QStringLiteral("ItemID"));
            const auto receipt = std::find_if(receipts.begin() + first, receipts.begin() + end,
                                              [&](const CostedReceipt& r) { return r.itemID == item; });
            if (receipt->quantityIn <= inv::Decimal(0))
                continue;
            const QVariant average = QVariant::fromValue(
                movingAverageCost(before.decimal(QStringLiteral("Stock")),
                                  before.decimal(QStringLiteral("AverageCost")), receipt->quantityIn,
                                  receipt->costIn));
            writeMaster.execute({average, item});
            writeLocations.execute({average, item});
        }
    }
}

}  // namespace database::ledger
