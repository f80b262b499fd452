#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace database::ledger {

// The one balance rule of the stock card, for an item at a location. Rows are taken in ledger
// order: by TransDate, and rows of one moment in the order they were written (StockCardID).
// The last count or credit memo ("AD", "CM") sets the base to its own Balance; every row after
// it adds or subtracts its Quantity by its summary code (see SummaryCode.h). So a movement
// dated before the last count changes nothing, as posting leaves OnHand alone for it, and one
// posted at the very moment of an earlier-saved count counts, as posting adds it.
// A receipt ("PU") of an item that its receiving report took into the ADS stock (any of the
// report's lines of that item has isADS = 1) counts 0: posting puts it into tbInvent.ADSStock
// and leaves OnHand alone, though its stock-card row is written.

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

// The same rule in SQL, for recomputation, reports and checks.

// The quantity by which the stock-card row of `alias` moves the balance after the last count:
// +Quantity, -Quantity or 0 (counts, unknown codes, ADS receipts).
QString signedQuantitySql(const QString& alias);
// 1 when the row of `alias` is a "PU" row whose receiving report took the item into ADS stock,
// else 0.
QString adsReceiptSql(const QString& alias);
// A query of the columns LocationID, ItemID and LedgerBalance: one row per item and location
// that has stock-card rows (alias s) matching `condition` (code-chosen SQL with "?" for bound
// values, for example "s.LocationID = ?"; empty for the whole stock card). Restrict it by
// whole items or locations: a condition that drops some of a pair's rows changes its balance.
QString ledgerBalancesSql(const QString& condition = QString());

// Every stock-card row matching `condition` (alias s, as above; not empty) with the balance the
// rule gives after it in ledger order (RunningBalance), the balance stored (OldBalance) and
// whether it is the last row of its item at its location (IsLast). Columns StockCardID,
// LocationID, ItemID, TransDate, OldBalance, IsLast, the further stock-card `columns` asked for,
// and RunningBalance. Restrict it by whole items, or end an item's rows at a date: rows dropped
// from the start change the balances after them.
QString runningBalancesSql(const QString& condition, const QStringList& columns = {});

}  // namespace database::ledger
