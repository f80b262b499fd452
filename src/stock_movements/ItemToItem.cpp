#include "stock_movements/ItemToItem.h"

#include "platform/db/Connection.h"

namespace stock_movements {

namespace {

// Enough decimals to tell a whole result from one that is not.
constexpr int kReceiveDecimals = 10;

QVariant bound(const inv::Decimal& value) { return value.toString(); }

}  // namespace

inv::Decimal receiveQuantity(ConversionType type, const inv::Decimal& quantity,
                             const inv::Decimal& sourcePacking, const inv::Decimal& receivingPacking) {
    if (quantity <= inv::Decimal(0) || sourcePacking <= inv::Decimal(0))
        return inv::Decimal(0);
    if (type == ConversionType::BulkToIndividual)
        return quantity * sourcePacking;
    return (quantity * receivingPacking).dividedBy(sourcePacking, kReceiveDecimals, inv::Rounding::HalfEven);
}

void saveItemToItem(db::Connection& connection, const ItemToItemWithdrawal& w) {
    db::Transaction transaction(connection);
    connection.call(QStringLiteral("sp_Inv_Update_ItemToItemWithdrawal"),
                    {w.sourceItem, w.receivingItem, w.locationID, w.documentNumber, w.transDate,
                     bound(w.quantity), bound(w.receive), bound(w.averageCostSource),
                     bound(w.averageCostReceiving), w.userID});
    transaction.commit();
}

}  // namespace stock_movements
