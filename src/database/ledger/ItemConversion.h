#pragma once

#include "database/ledger/MovementPosting.h"
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace database::ledger {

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
    // The document's own movements that come just before the conversion (a transfer's tagged
    // line leaving its source and reaching the location), posted with it.
    std::vector<Movement> before;
};

// Each conversion, in order, takes quantityOut of the source item ("WD" row) and puts
// quantityIn of the receiving item ("RT" row) at the location, both rows naming the location as
// the other party and dated at the posting's date. The received units cost what the source
// units did: quantityOut x averageCostSource in all, which moves the receiving item's average
// cost (see AverageCost.h) over its stock as the conversions and movements before it left it,
// and gives its "RT" row its unit cost. A list cost above 0 becomes the receiving item's list
// cost. All of them go in a few statements: their stock read once, the average and list costs
// written once, their rows posted as one set. Their stock is locked first where the posting
// does not hold it (the lock order of MovementPosting.h, the receiving items at every location).
// A conversion refused (quantities not above 0, an item converted into itself or an unknown
// item) or whose rows the database refuses fails as an EntryFailure with its index.
void convertItems(MovementPosting& posting, const std::vector<Conversion>& conversions);

}  // namespace database::ledger
