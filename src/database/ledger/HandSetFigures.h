#pragma once

#include "database/ledger/StockKey.h"
#include "platform/core/Decimal.h"

#include <QString>

namespace db {
class Connection;
}

namespace database::ledger {

// The stock figures that the product windows set by hand. They are written here, as every
// stock figure is, under the ledger's locks (the lock order of MovementPosting.h), inside the
// caller's transaction.

// The product master's average cost of the item (the product file).
void setMasterAverageCost(db::Connection& connection, const QString& itemID, const inv::Decimal& cost);

// The item's average cost at each of its locations that take the product file's prices, every
// location but those marked ExcludePriceUpdate.
void setPricedLocationsAverageCost(db::Connection& connection, const QString& itemID, const inv::Decimal& cost);

// The item's average cost at one location (the per-location product table); the balance row is
// made when it is missing.
void setLocationAverageCost(db::Connection& connection, const StockKey& key, const inv::Decimal& averageCost);

}  // namespace database::ledger
