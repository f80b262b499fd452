#pragma once

#include "database/ledger/StockKey.h"

#include <vector>

namespace db {
class Connection;
}

namespace test_support {

// After a posting: the stock card agrees with the balance rows. For each item and location
// touched (or every one), the balance rule over its stock-card rows, worked out both by the
// rule's SQL form and by its C++ function, equals tbInvent.OnHand; and every item with
// stock-card rows at a location has its balance row there. Reports each difference as a
// test failure.
void expectLedgerMatchesBalances(db::Connection& connection);
void expectLedgerMatchesBalances(db::Connection& connection,
                                 const std::vector<database::ledger::StockKey>& touched);

}  // namespace test_support
