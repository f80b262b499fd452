#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace database::ledger {

class MovementPosting;

// One conversion of stock of an item into the item it converts into, at one location: a box of
// tablets into tablets, a vial into cc. Receiving and transfer postings convert their tagged
// lines with it, and the item-to-item window converts by hand.
struct Conversion {
    QString sourceItem;
    QString receivingItem;
    QString locationID;
    QString documentNumber;          // RefNum of both stock-card rows
    inv::Decimal quantityOut;        // units of the source item taken
    inv::Decimal quantityIn;         // units of the receiving item made of them
    inv::Decimal averageCostSource;  // cost of one source unit taken
    inv::Decimal listCostReceiving;  // the receiving item's list cost; 0 leaves it alone
};

// Takes quantityOut of the source item ("WD" row) and puts quantityIn of the receiving item
// ("RT" row) at the location, both rows naming the location as the other party and dated at
// the posting's date. The received units cost what the source units did:
// quantityOut x averageCostSource in all, which moves the receiving item's average cost (see
// AverageCost.h) and gives its "RT" row its unit cost. A list cost above 0 becomes the
// receiving item's list cost. Its stock is locked first (the lock order of MovementPosting.h,
// the receiving item at every location), so a posting that has already locked it loses
// nothing by it.
// Refuses (inv::Error) quantities not above 0, an item converted into itself or an unknown item.
void convertItem(db::Connection& connection, MovementPosting& posting, const Conversion& conversion);

}  // namespace database::ledger
