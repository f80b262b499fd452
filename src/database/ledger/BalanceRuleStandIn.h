#pragma once

// Stand-in for the shared balance rule until it is in place: the count, credit-memo and
// recompute code reach the rule only through these names.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace database::ledger {

// "AD" and "CM": the row's Balance is the new base of the balance.
QStringList resettingCodes();
// The quantity by which the stock-card row of `alias` moves the balance after the last count.
QString signedQuantitySql(const QString& alias);
// LocationID, ItemID, LedgerBalance of the stock-card rows (alias s) matching `condition`.
QString ledgerBalancesSql(const QString& condition = QString());

// Locks the item's balance row at the location for the transaction, creating it when missing.
void lockBalanceRow(db::Connection& connection, const QString& locationID, const QString& itemID);

}  // namespace database::ledger
