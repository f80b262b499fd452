/*
 * Writes the average costs that are set by hand into tbInvMaster and tbInvent, inside the caller's
 * transaction. Before any balance row is updated, its stock is locked through lockStock.
 */
#include "database/ledger/HandSetFigures.h"

#include "database/ledger/BalanceLock.h"
#include "platform/db/Connection.h"

namespace database::ledger {

namespace {

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

}  // namespace

// There is no explicit lock here: the UPDATE locks the master row, which comes first in the lock
// order.
void setMasterAverageCost(db::Connection& connection, const QString& itemID, const inv::Decimal& cost) {
    // The master row is the first lock of the order; the update takes it.
    connection.execute(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"), {bound(cost), itemID});
}

void setPricedLocationsAverageCost(db::Connection& connection, const QString& itemID, const inv::Decimal& cost) {
    // No keys are passed, only the item as a costed item. The update then covers every location
    // whose ExcludePriceUpdate is not 1; a NULL value counts as not excluded.
    lockStock(connection, {}, {itemID});
    connection.execute(QStringLiteral("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ? AND LocationID NOT IN "
                                      "(SELECT LocationID FROM tbInvLocation WHERE COALESCE(ExcludePriceUpdate, 0) = 1)"),
                       {bound(cost), itemID});
}

void setLocationAverageCost(db::Connection& connection, const StockKey& key, const inv::Decimal& averageCost) {
    // Only the one key is locked before its row is updated.
    lockStock(connection, {key});
    connection.execute(QStringLiteral("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ? AND LocationID = ?"),
                       {bound(averageCost), key.itemID, key.locationID});
}

}  // namespace database::ledger
