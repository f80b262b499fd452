#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Statement;
}

namespace ledger {

// How stock reaches the stock card (tbInvStockCard) and the balances (tbInvent). Every stock
// document (receiving reports, returns, transfers, conversions) posts its lines through here,
// inside the one transaction of its posting.
//
// One stock unit: a movement's quantity counts the item's own unit, the unit that
// tbInvent.OnHand counts, and its net cost is the cost of one such unit.
//
// A posting first locks what it will write, in one order shared by every stock posting, so
// that two postings never wait for each other in a circle: the product master rows of its items
// (item order; exclusive for the items whose average or list cost it moves, shared for the
// others), then every balance row it touches (item, then location), creating those that are
// missing, so that a stock-card row always has its balance row. Whoever creates a balance row
// holds its item's master row, so a posting that moves an item's cost sees, and locks, every
// balance row of the item at every location (their AverageCost follows the master's). Then each
// movement changes its balance by an increment inside the statement (never by a value read
// earlier) and writes its stock-card row, whose Balance is the on-hand quantity after that
// movement's own increment.
//
// The movement moves OnHand only when it is dated after the location's last physical count
// (LastInventoryCount strictly earlier than the movement): the count already holds what
// happened at or before its moment, as the balance rule counts only movements strictly after
// the count. A movement into the ADS stock moves ADSStock, whatever the count date, and never
// OnHand; its stock-card row is written all the same.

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

// A balance row: (LocationID, ItemID).
using BalanceRow = std::pair<QString, QString>;

class MovementPosting {
public:
    // The movements are dated `date` and written for the employee `userID`. Only inside a
    // transaction.
    MovementPosting(db::Connection& connection, QDateTime date, QString userID);
    ~MovementPosting();
    MovementPosting(const MovementPosting&) = delete;
    MovementPosting& operator=(const MovementPosting&) = delete;

    const QDateTime& date() const { return date_; }

    // Locks the master rows of the items of `rows` and of `costedItems` (exclusively for the
    // latter), then the balance rows `rows` and, for the costed items, every balance row of the
    // item (see above). Rows this transaction holds already are passed again harmlessly.
    void lock(std::vector<BalanceRow> rows, std::vector<QString> costedItems = {});

    // Moves the balance and writes the stock-card row; returns the on-hand quantity after it.
    // The row must have been locked.
    inv::Decimal post(const Movement& movement);

private:
    // Prepared once per posting and run for every movement.
    db::Statement& statement(std::unique_ptr<db::Statement>& slot, const char* sql);

    db::Connection& connection_;
    QDateTime date_;
    QString userID_;
    std::unique_ptr<db::Statement> addToOnHand_;
    std::unique_ptr<db::Statement> addToADSStock_;
    std::unique_ptr<db::Statement> readOnHand_;
    std::unique_ptr<db::Statement> insertRow_;
};

}  // namespace ledger
