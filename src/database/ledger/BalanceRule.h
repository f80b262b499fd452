#pragma once

#include <QString>
#include <QStringList>

namespace database::ledger {

// The stock card's balance rule (domain/BalanceRule.h) in SQL, for recomputation, reports and
// checks.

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
