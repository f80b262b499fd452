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

// The last item of the block of the location's items that follows `after` (from the first
// without one): the item of the block's maxRows-th stock-card row or its maxItems-th listed
// item, whichever comes first; the whole item joins, so an item of many rows may make its block
// larger. None when the block reaches the location's last item, so that the last block is open
// and takes the stock-card rows of items the location no longer lists as well. Each end is found
// by stepping along an index from `after`: the location is never counted as a whole.
std::optional<QString> blockEnd(db::Connection& connection, const QString& locationID,
                                const std::optional<QString>& after, int maxRows, int maxItems);

// The location's items in the range: how many, and the description of the last.
struct BlockItems {
    qint64 count = 0;
    QString lastDescription;
};
BlockItems blockItems(db::Connection& connection, const QString& locationID, const ItemRange& range);

// Rewrites the running balances (tbInvStockCard.Balance) of the location's rows in the range by
// the balance rule, in ledger order (date, then row key): each row shows the balance after it,
// a count or credit memo keeping the balance it set. One pass over the rows finds those whose
// balance differs; only when there are any are the items locked (as recomputeOnHand locks
// them) and the rows written by a second statement. Returns the number of rows written.
int updateRunningBalances(db::Connection& connection, const QString& locationID,
                          const ItemRange& range = {});
// The same for one item at the location.
int updateItemRunningBalances(db::Connection& connection, const QString& locationID,
                              const QString& itemID);

// The on-hand quantities (tbInvent.OnHand) of the location's items in the range, from the
// transactions on the stock card: one pass over the stock card finds the running balances that
// differ and the items whose on-hand quantity is not the balance after their last row (0 when
// they have none). When anything differs, the block's items are locked (their master rows, then
// their balance rows: the lock order of MovementPosting.h) before anything is written, and only
// what differs is written. Returns the number of items whose on-hand quantity changed.
int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range = {});

}  // namespace database::ledger
