#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace stock_movements {

// Stock of an item converted by hand into the item it converts into, at one location.
enum class ConversionType {
    IndividualToBulk,  // by the ratio of the packings: a vial into cc, a roll of cotton into balls
    BulkToIndividual,  // a unit into its pieces: a box of tablets into tablets
};

// The quantity of the receiving item that `quantity` units of the source item make: quantity x
// source packing into pieces, quantity / source packing x receiving packing by ratio. 0 while
// the quantity or the source packing is not above 0 (nothing can be converted then).
inv::Decimal receiveQuantity(ConversionType type, const inv::Decimal& quantity,
                             const inv::Decimal& sourcePacking, const inv::Decimal& receivingPacking);

struct ItemToItemWithdrawal {
    QString sourceItem;
    QString receivingItem;
    QString locationID;
    QString documentNumber;
    QDateTime transDate;
    inv::Decimal quantity;  // units of the source item taken
    inv::Decimal receive;   // units of the receiving item made of them
    inv::Decimal averageCostReceiving;
    QString userID;
};

// Posts the conversion in one transaction through sp_Inv_Update_ItemToItemWithdrawal: both
// stock-card rows and both balances, or nothing; the source units cost its average cost as
// stored then. One that met another workstation's work, or a table another session changed,
// runs once more by itself. Failures throw inv::Error.
void saveItemToItem(db::Connection& connection, const ItemToItemWithdrawal& withdrawal);

}  // namespace stock_movements
