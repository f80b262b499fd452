#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace domain {

// The one balance rule of the stock card, for an item at a location. Rows are taken in ledger
// order: by TransDate, and rows of one moment in the order they were written (StockCardID).
// The last count or credit memo ("AD", "CM") sets the base to its own Balance; every row after
// it adds or subtracts its Quantity by its summary code (see SummaryCode.h). So a movement
// dated before the last count changes nothing, as posting leaves OnHand alone for it, and one
// posted at the very moment of an earlier-saved count counts, as posting adds it.
// A receipt ("PU") of an item that its receiving report took into the ADS stock (any of the
// report's lines of that item has isADS = 1) counts 0: posting puts it into tbInvent.ADSStock
// and leaves OnHand alone, though its stock-card row is written.
// The same rule in SQL, for recomputation, reports and checks: database/ledger/BalanceRule.h.

// One stock-card row as the rule sees it.
struct LedgerRow {
    QDateTime transDate;
    qint64 stockCardID = 0;
    QString summaryCode;
    inv::Decimal quantity;
    inv::Decimal balance;     // Balance of the row (null reads 0): the base a count sets
    bool adsReceipt = false;  // a "PU" row whose quantity went to the ADS stock
};

// The balance after `row`, given the balance before it in ledger order.
inv::Decimal balanceAfter(const inv::Decimal& before, const LedgerRow& row);

// The balance over an item's stock-card rows at one location, given in any order; 0 for none.
inv::Decimal ledgerBalance(std::vector<LedgerRow> rows);

}  // namespace domain
