#pragma once

#include "database/ledger/StockKey.h"
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Statement;
}

namespace database::ledger {

// How stock reaches the stock card (tbInvStockCard) and the balances (tbInvent). Every stock
// document (receiving reports, returns, transfers, conversions) posts its lines through here,
// inside the one transaction of its posting.
//
// One stock unit: a movement's quantity counts the item's own unit, the unit that
// tbInvent.OnHand counts, and its net cost is the cost of one such unit.
//
// A posting first locks the product master rows of all its items, exclusively and in item
// order, and only then their balance rows (lockBalances, BalanceLock.h), creating the missing
// ones so that a stock-card row always has its balance row. Two postings that share an item so
// run one after the other: the item's average cost and its balance rows at every location are
// the posting's alone meanwhile (the average cost is written to all of them). Postings of
// different items never wait for each other. Every stock posting takes its locks this way.
// Each movement then changes its balance by an increment inside the statement (never by a
// value read earlier) and writes its stock-card row, whose Balance is the on-hand quantity
// after that movement's own increment.
//
// The movement moves OnHand only when the location's last physical count is not later than
// the movement: the count already holds what happened before it, and the balance rule
// (BalanceRule.h) counts what the ledger holds after the count row. A movement into the ADS
// stock moves ADSStock, whatever the count date, and never OnHand; its stock-card row is
// written all the same, and the balance rule passes over it.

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

class MovementPosting {
public:
    // The movements are dated `date` and written for the employee `userID`. Only inside a
    // transaction.
    MovementPosting(db::Connection& connection, QDateTime date, QString userID);
    ~MovementPosting();
    MovementPosting(const MovementPosting&) = delete;
    MovementPosting& operator=(const MovementPosting&) = delete;

    const QDateTime& date() const { return date_; }

    // Locks the master rows of the items of `keys`, then the balance rows themselves, making
    // those that are missing (see above). Rows this transaction holds already pass again
    // harmlessly, so a step of a posting may lock what it writes once more.
    void lock(std::vector<StockKey> keys);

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

}  // namespace database::ledger
