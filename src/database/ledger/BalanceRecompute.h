#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace db {
class Connection;
}

namespace database::ledger {

// What a recompute brings back to the balance rule.
enum class RecomputeWork {
    RunningBalances,  // the stock card's running balances (tbInvStockCard.Balance)
    OnHand,           // those and the on-hand quantities (tbInvent.OnHand)
};

// The items whose figures differ from the rule, by location: one pass over the stock card of
// the location (or of every location) and its balance rows, in the order the rows are stored,
// without locks. Items in each list are in the database's own order. An item found right here
// stays right: postings keep the rule on what they touch.
std::map<QString, QStringList> itemsToRecompute(db::Connection& connection, RecomputeWork work,
                                                const std::optional<QString>& locationID = std::nullopt);

// A run of items at one location, by item code in the database's own order: the items after
// `after` up to and including `upTo`; an open end reaches the first or the last item.
struct ItemRange {
    std::optional<QString> after;
    std::optional<QString> upTo;
};

// The location's items in the range: how many, and the description of the last.
struct BlockItems {
    qint64 count = 0;
    QString lastDescription;
};
BlockItems blockItems(db::Connection& connection, const QString& locationID, const ItemRange& range);

// Rewrites the running balances (tbInvStockCard.Balance) of the items at the location by the
// balance rule, in ledger order (date, then row key): each row shows the balance after it, a
// count or credit memo keeping the balance it set. The items are locked first (their master
// rows, then their balance rows: the lock order of MovementPosting.h) and only the rows that
// differ are written. Returns the number of rows written.
int updateRunningBalances(db::Connection& connection, const QString& locationID, const QStringList& items);
// The same for one item, locking it only when a running balance differs.
int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID);

// The on-hand quantities (tbInvent.OnHand) of the items at the location, from the transactions
// on the stock card, with their running balances: the items are locked as above, then the
// running balances that differ are written and every on-hand quantity that is not the balance
// after its item's last row (0 when it has none). Returns the number of items whose on-hand
// quantity changed.
int recomputeOnHand(db::Connection& connection, const QString& locationID, const QStringList& items);
// The same for every item of the location, found first by itemsToRecompute.
int recomputeOnHand(db::Connection& connection, const QString& locationID);

}  // namespace database::ledger
