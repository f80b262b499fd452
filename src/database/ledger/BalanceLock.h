#pragma once

#include "database/ledger/StockKey.h"
#include "platform/core/Decimal.h"

#include <QDateTime>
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

// The first step of a posting: locks the balance rows of every item and location the document
// touches until the transaction ends, in one order (item, then location), so that postings
// touching the same rows wait for each other instead of deadlocking or reading a balance that
// another posting is about to change. An item without a balance row at a location gets one
// (OnHand 0, its other columns as the table's defaults leave them), so that every stock-card
// row the posting writes has its balance row. On SQLite the transaction's write lock already serialises postings.
// Returns the locked rows in lock order; the figures read here are safe to compute with until
// the transaction ends. Throws outside a transaction.
std::vector<LockedBalance> lockBalances(db::Connection& connection, std::vector<StockKey> keys);

}  // namespace database::ledger
