#pragma once

// Stand-in for the shared balance rule until it is in place; the count, credit-memo and
// recompute code reach the rule only through these names.

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace ledger {

// +1 for codes that add to stock, -1 for codes that take from it, 0 for the rest ("AD", "CM").
QString summaryCodeSignSql(const QString& codeColumn);
// 1 for a row that sets the balance (a count or a credit memo), else 0.
QString resetsBalanceSql(const QString& codeColumn);
// The balance a resetting row sets: the counted quantity of a count, the balance of a memo.
QString resetBaseSql(const QString& alias);

// Locks the item's balance row at the location for the transaction, creating it when missing.
void lockBalanceRow(db::Connection& connection, const QString& locationID, const QString& itemID);

// The balance of the item at the location as of `asOf` (movements at that moment included).
inv::Decimal balanceAt(db::Connection& connection, const QString& locationID, const QString& itemID,
                       const QDateTime& asOf);
// The signed sum of the movements strictly after `after`.
inv::Decimal movementsAfter(db::Connection& connection, const QString& locationID,
                            const QString& itemID, const QDateTime& after);

}  // namespace ledger
