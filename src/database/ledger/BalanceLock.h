#pragma once

#include "database/ledger/StockKey.h"
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace database::ledger {

// A balance row (tbInvent) as it stood when it was locked.
struct LockedBalance {
    StockKey key;
    inv::Decimal onHand;
    inv::Decimal adsStock;
    QDateTime lastInventoryCount;  // invalid when no count is recorded
};

// Takes the stock's locks for the rest of the transaction, in the one lock order of the ledger
// (MovementPosting.h): the product master rows of the items of `keys` and of `wholeItems`, then
// the balance rows of `keys` together with every balance row of `wholeItems` (an item whose
// average cost is written at all its locations), by item and location. A key without a balance
// row gets one (OnHand 0, its other columns as the table's defaults leave them) once its master
// row is held. Rows this transaction holds already pass again harmlessly. Returns the rows of
// `keys` in key order, their figures safe to compute with until the transaction ends. Throws
// outside a transaction.
std::vector<LockedBalance> lockStock(db::Connection& connection, std::vector<StockKey> keys,
                                     QStringList wholeItems = {});

}  // namespace database::ledger
