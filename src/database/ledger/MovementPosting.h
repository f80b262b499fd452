#pragma once

#include "database/ledger/StockKey.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <set>
#include <vector>

namespace db {
class Connection;
}

namespace database::ledger {

// How stock reaches the stock card (tbInvStockCard) and the balances (tbInvent): the posting
// engine. Every stock document (receiving reports, returns, transfers, conversions, physical
// counts and credit memos) posts through here, inside the one transaction of its posting, and
// no other code writes OnHand, ADSStock, AverageCost or the stock card.
//
// One stock unit: a movement's quantity counts the item's own unit, the unit that
// tbInvent.OnHand counts, and its net cost is the cost of one such unit.
//
// The lock order. Whatever writes stock takes its locks in one order before it writes: first
// the product master rows (tbInvMaster) of all its items, by item, then the balance rows
// (tbInvent) it will write, by item and location (lockStock, BalanceLock.h; a missing balance
// row is made once its master row is held). An item whose average cost moves has every one of
// its balance rows written, so all of them are locked. Rows are written only once locked, and
// the locks are held until the transaction ends. Two writers that share an item therefore run
// one after the other, the item's average cost and its balance rows at every location being
// the first one's alone meanwhile; writers of different items never wait for each other; and
// as every writer climbs the same order, none can wait for another that waits for it. The
// balance recompute (BalanceRecompute.h) takes the same locks, block by block in item order.
// On SQLite the transaction's write lock already serialises every writer.
//
// The documents' locks come into the same one order, and no document save takes a lock that
// every save must take (a save stamp comes from a sequence: DocumentHeader.h). A save, delete or
// posting of a document locks, in this order: what the document is saved against (the request a
// transfer is made of, the invoice a return goes back against); the document itself (its header
// row, or for a new document its record number, then the location counter that numbers it); a
// posting then the stock, as above, and the location counter of its number; then the purchase
// orders whose lines it holds, gives back or takes over, by record number, each order's header
// before its lines; last the requisitions whose lines an order takes, by record number.
//
// A posting works in sets: it locks all it writes at once, each row once (a posting remembers
// what it holds), and writes the movements of a step of its document together, one statement
// for the balances and one for the stock-card rows, whatever the number of its lines.
//
// A movement changes its balance by an increment inside the statement (never by a value read
// earlier) and writes its stock-card row, whose Balance is the on-hand quantity after that
// movement's own increment: two movements of one item at one location show the running
// balance. It moves OnHand only when the location's last physical count is not later than the
// movement: the count already holds what happened before it, and the balance rule
// (BalanceRule.h) counts what the ledger holds after the count row. A movement into the ADS
// stock moves ADSStock, whatever the count date, and never OnHand; its stock-card row is
// written all the same, and the balance rule passes over it.
//
// A count ("AD") or credit memo ("CM") sets the balance at its moment instead (postCount).

enum class StockKind { OnHand, ADSStock };

struct Movement {
    QString locationID;
    QString itemID;
    QString summaryCode;     // "PU", "RS", "WD", "RT", ...: the code says whether it adds or takes
    inv::Decimal quantity;   // as the document holds it (correction entries are negative)
    inv::Decimal netCost;    // of one unit
    QString refNum;          // the document's number
    QDateTime expiry;        // Consumption_Date; invalid for none
    QString targetLocationID;                 // the supplier, or the other location
    std::optional<qint64> rRecordNumber;      // the receiving report or return
    std::optional<inv::Decimal> amount;       // the line total, where the document has one
    StockKind stock = StockKind::OnHand;
    bool writesBalance = true;                // returns leave Balance empty
};

// The failure of one entry of a set that a posting writes (a movement, a conversion), with its
// index in the set, so that the caller can name the document's line. The posting is lost.
class EntryFailure : public inv::Error {
public:
    EntryFailure(std::size_t index, const inv::Error& error) : inv::Error(error), index_(index) {}
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

enum class CountKind {
    PhysicalCount,  // "AD": the balance becomes the counted quantity
    CreditMemo,     // "CM": goods back under a memo join the balance the item had at the moment
};

// A count or credit memo of an item at a location, at the posting's date.
struct Count {
    CountKind kind = CountKind::PhysicalCount;
    QString locationID;
    QString itemID;
    inv::Decimal quantity;  // counted, or returned under the memo
    QString refNum;         // the count sheet or the credit memo
    QDateTime expiry;       // the item's expiry at the location from now on; invalid clears it
};

struct CountOutcome {
    inv::Decimal oldBalance;  // the on-hand quantity just before
    inv::Decimal newBalance;  // the balance the count or memo sets at its moment
    inv::Decimal onHand;      // the on-hand quantity after
    QVariant averageCost;     // the product master's average cost (null without one)
};

class MovementPosting {
public:
    // The movements are dated `date` and written for the employee `userID`. Only inside a
    // transaction.
    MovementPosting(db::Connection& connection, QDateTime date, QString userID);
    MovementPosting(const MovementPosting&) = delete;
    MovementPosting& operator=(const MovementPosting&) = delete;

    db::Connection& connection() const { return connection_; }
    const QDateTime& date() const { return date_; }

    // Takes the locks of the lock order (above) for `keys`, and for every location of
    // `costedItems`, the items whose average cost the posting moves: one statement for the
    // master rows and one for the balance rows, for what this posting does not hold yet. A
    // posting takes all its locks at once, before it writes: a step that locks what the posting
    // holds already sends nothing.
    void lock(std::vector<StockKey> keys, const QStringList& costedItems = {});

    // Moves the balances and writes the stock-card rows of the movements, in their order (a
    // movement's row shows the balance after it and the movements before it). Their rows are
    // locked first where the posting does not hold them. A movement the database refuses fails
    // as an EntryFailure with its index.
    void post(const std::vector<Movement>& movements);
    void post(const Movement& movement) { post(std::vector<Movement>{movement}); }

    // Posts a count or credit memo at the posting's date, locking its row first. The
    // balance it sets (B) is one figure for the stock-card row and the balance: the counted
    // quantity, or for a memo the balance at its moment by the balance rule plus the quantity
    // returned, decimals kept. Unless a later count is on record (LastInventoryCount after the
    // moment), OnHand becomes B plus the movements dated after the moment, ManualCount becomes B
    // and LastInventoryCount the moment. The expiry is replaced in every case. The stock-card
    // row carries B as its balance, and a memo's the master's average cost as its net cost.
    CountOutcome postCount(const Count& count);

private:
    bool holds(const StockKey& key) const;
    void note(const std::vector<StockKey>& keys, const QStringList& items);
    // The two statements of post().
    void write(const std::vector<Movement>& movements);

    db::Connection& connection_;
    QDateTime date_;
    QString userID_;
    std::set<StockKey> heldKeys_;
    std::set<QString> heldItems_;  // at every location
};

}  // namespace database::ledger
