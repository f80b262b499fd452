#pragma once

// The product file's procedures. How a procedure is added: Procedures.h.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The product file's new mark-ups and selling prices for the item's rows at every location, and
// its average cost with them.
struct PriceChangeFromMaster {
    QString itemID;
    double markupOut = 0;
    double markupIn = 0;
    double sellingPriceOut = 0;
    double sellingPriceIn = 0;
    double averageCost = 0;
    bool inPatient = true;  // false: the locations keep their in-patient mark-up and price
};
// Carries them to the locations, the average cost through the ledger, which locks the item's stock
// first; locations marked ExcludePriceUpdate keep their own figures. The
// packing is the product's own (tbInvMaster) and has no copy at the locations. Runs inside the
// caller's transaction.
void Inv_PriceChangeFromMaster(db::Connection& connection, const PriceChangeFromMaster& change);

// The item's cabinet at the location as a pick-list entry (name, blanks, key), so that the key
// reads back from its last ten characters; nothing when the item has no cabinet there.
std::optional<QString> sp_Inv_LoadCabinetName(db::Connection& connection, const QString& itemID,
                                              const QString& locationID);

}  // namespace database
