#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace database::ledger {

// Stock that the stock card does not explain: an OnHand other than 0 at a location where the
// item has no stock-card row (balances carried over from elsewhere). The balance rule gives
// such an item 0, so a credit memo or the recompute would lose its stock. Each such balance row
// gets an opening count ("AD", document "PC-OPENING", written for `userID`): its quantity and
// balance are the OnHand and its net cost the product master's average cost, dated `moment`,
// or the last count on record when that is later. As a count does, it moves the row's last
// count (LastInventoryCount, ManualCount) on to its moment; OnHand stays as it is, and the rule
// now agrees with it. Runs inside the caller's transaction, the items locked in the ledger's
// lock order (MovementPosting.h). Returns the number of rows written.
int writeOpeningCounts(db::Connection& connection, const QDateTime& moment, const QString& userID);

}  // namespace database::ledger
