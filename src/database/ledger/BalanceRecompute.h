#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database::ledger {

// A run of items at one location, by item code in the database's own order: the items after
// `after` up to and including `upTo`; an open end reaches the first or the last item. Runs
// that meet end to end cover every row of the location once.
struct ItemRange {
    std::optional<QString> after;
    std::optional<QString> upTo;
};

// Rewrites the running balances (tbInvStockCard.Balance) of the location's rows in the range by
// the balance rule, in ledger order (date, then row key): each row shows the balance after it,
// a count or credit memo keeping the balance it set. One statement for the whole range; only
// rows whose balance differs are written. Returns the number of rows written.
int updateRunningBalances(db::Connection& connection, const QString& locationID,
                          const ItemRange& range = {});
// The same for one item at the location.
int updateItemRunningBalances(db::Connection& connection, const QString& locationID,
                              const QString& itemID);

// The on-hand quantities (tbInvent.OnHand) of the location's items in the range, from the
// transactions on the stock card: their balance rows are locked (in the postings' order), the
// running balances brought up to date, then each item takes the balance after its last row (0
// when it has none). Returns the number of items whose on-hand quantity changed.
int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range = {});

}  // namespace database::ledger
