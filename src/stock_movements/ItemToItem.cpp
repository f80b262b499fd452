/*
 * Works out how many units of the receiving item a hand conversion makes, and posts the
 * conversion. receiveQuantity is pure arithmetic. saveItemToItem does not recompute the receiving
 * figure; it passes the withdrawal's `receive` and `quantity` to the stored procedure inside a
 * transaction that is retried on conflict.
 */
#include "stock_movements/ItemToItem.h"

#include "database/procedures/StockMovementProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"

namespace stock_movements {

namespace {

// Enough decimals to tell a whole result from one that is not.
constexpr int kReceiveDecimals = 10;

}  // namespace

// Pieces: quantity 3, source packing 100 gives 300. Ratio: quantity 2, receiving packing 10,
// source packing 4 gives 20 / 4 = 5. A result that is not whole, such as 1 × 1 / 3, keeps ten
// decimals, rounded half to even: 0.3333333333.
inv::Decimal receiveQuantity(ConversionType type, const inv::Decimal& quantity,
                             const inv::Decimal& sourcePacking, const inv::Decimal& receivingPacking) {
    // This guard also keeps the division below from ever dividing by zero. The receiving packing
    // is not tested, so in the ratio case a receiving packing of 0 simply gives 0.
    if (quantity <= inv::Decimal(0) || sourcePacking <= inv::Decimal(0))
        return inv::Decimal(0);
    if (type == ConversionType::BulkToIndividual)
        return quantity * sourcePacking;
    return (quantity * receivingPacking).dividedBy(sourcePacking, kReceiveDecimals, inv::Rounding::HalfEven);
}

void saveItemToItem(db::Connection& connection, const ItemToItemWithdrawal& w) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        // The transaction is opened inside the lambda, so each retry starts a fresh one. Commit is
        // reached only when the procedure returns without throwing.
        db::Transaction transaction(connection);
        database::sp_Inv_Update_ItemToItemWithdrawal(connection, {.sourceItem = w.sourceItem,
                                                                  .receivingItem = w.receivingItem,
                                                                  .locationID = w.locationID,
                                                                  .documentNumber = w.documentNumber,
                                                                  .date = w.transDate,
                                                                  .quantityTaken = w.quantity,
                                                                  .quantityReceived = w.receive,
                                                                  .userID = w.userID});
        transaction.commit();
    });
}

}  // namespace stock_movements
