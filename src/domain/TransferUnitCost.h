#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

namespace domain {

// What one unit of an item costs its target location when it is transferred there: the transfer
// entry window prices every line with it, and a department request taken as a transfer is
// priced the same way.

struct TransferCostBasis {
    inv::Decimal listCost;       // the item's list cost (of one unit of Packing pieces)
    inv::Decimal markupPercent;  // the target location's MarkUp
    bool supplyPrice = false;    // the target location prices by the supply-price formula (isPirvanPrice)
    bool perPiece = false;       // the site prices transfers per piece (SiteRules)
    int packing = 0;             // pieces in one unit of the item
};

// The first rule that applies: at a supply-price target the list cost x 1.2 x 1.6; with a
// mark-up the list cost plus that percent; otherwise the list cost. Per piece, the result is
// divided by the packing. Four decimals, halves away from zero. No cost (nullopt) when the
// cost is per piece and the item's packing is not above 0.
std::optional<inv::Decimal> transferUnitCost(const TransferCostBasis& basis);

}  // namespace domain
