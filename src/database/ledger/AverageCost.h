#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <map>
#include <vector>

namespace db {
class Connection;
}

namespace database::ledger {

class MovementPosting;

// The item's average cost: a moving weighted average over the item's stock at every location.
//
//     new average = (S x A + C) / (S + Q)
//
// where S is the stock before the receipt (per location OnHand plus ADSStock, a figure below 0
// counting as 0), A the average before it, Q the quantity received (the item's own unit) and C
// what those units cost (their net costs). A receipt onto no stock (S = 0) takes C / Q. A
// receipt of no quantity (Q <= 0, e.g. a correction entry) changes nothing. The result keeps
// five decimals, halves to the even neighbour.
//
// The product master's AverageCost is the figure that reports and credit memos read; every
// per-location AverageCost of the item is set to the same figure, so that both agree.
inv::Decimal movingAverageCost(const inv::Decimal& stockBefore, const inv::Decimal& averageBefore,
                               const inv::Decimal& quantityIn, const inv::Decimal& costIn);

// What a receipt brings of an item: quantityIn units costing costIn in all.
struct CostedReceipt {
    QString itemID;
    inv::Decimal quantityIn;
    inv::Decimal costIn;
};

// Applies receipts, one per item, to the items' average costs: one read of the items' averages
// and stock, one write of the product master and one of the balance rows. Runs inside the
// posting, before the receipts reach the balances: the stock before the receipt is read from
// them. The items are locked at every location (the lock order of MovementPosting.h), where the
// posting does not hold them yet. Items not in the product master keep no average cost.
void applyReceiptsToAverageCost(MovementPosting& posting, const std::vector<CostedReceipt>& receipts);

// Sets the items' average costs in the product master and at every location of theirs, one
// statement for each table. The posting holds the items at every location.
void writeAverageCosts(db::Connection& connection, const std::map<QString, inv::Decimal>& averages);

}  // namespace database::ledger
