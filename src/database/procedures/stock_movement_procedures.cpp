/*
 * Posts a hand-entered item-to-item conversion at one location. It checks that both quantities are
 * whole and trims the entry's text into a ledger::Conversion. It locks the rows the conversion
 * touches, reads the source item's average cost, and hands the conversion to ledger::convertItems
 * through the MovementPosting.
 */
#include "database/ledger/ItemConversion.h"
#include "database/ledger/MovementPosting.h"
#include "database/procedures/StockMovementProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"

namespace database {

void sp_Inv_Update_ItemToItemWithdrawal(db::Connection& connection, const ItemConversionEntry& entry) {
    // Fractional quantities are refused before any lock is taken or anything is written.
    if (!entry.quantityTaken.isWhole() || !entry.quantityReceived.isWhole())
        throw inv::Error(-1, QStringLiteral("Item to Item Withdrawal"),
                         QStringLiteral("Quantities converted by hand must be whole numbers."));
    // The posting carries the entry's date and the trimmed user for the rows it writes.
    ledger::MovementPosting posting(connection, entry.date, entry.userID.trimmed());
    ledger::Conversion conversion;
    conversion.sourceItem = entry.sourceItem.trimmed();
    conversion.receivingItem = entry.receivingItem.trimmed();
    conversion.locationID = entry.locationID.trimmed();
    conversion.documentNumber = entry.documentNumber.trimmed();
    conversion.quantityOut = entry.quantityTaken;
    conversion.quantityIn = entry.quantityReceived;
    // The lock order first (both items, the receiving one at every location), then the cost.
    posting.lock({{conversion.sourceItem, conversion.locationID}, {conversion.receivingItem, conversion.locationID}},
                 {conversion.receivingItem});
    conversion.averageCostSource = db::field::decimal(connection.scalar(
        QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {conversion.sourceItem}));
    ledger::convertItems(posting, {conversion});
}

}  // namespace database
