#include "database/ledger/BalanceRecompute.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// The items kept at locations with their names, in location and item order; the balance
// updates walk them. Columns Code, LocationID, Location, Description.
const QString kItemsAndLocations = QStringLiteral(
    "SELECT I.ItemID AS Code, I.LocationID, COALESCE(L.Location, '') AS Location, "
    "COALESCE(M.ItemName, '') AS Description FROM tbInvent I "
    "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = I.LocationID "
    "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID");

db::Recordset listItemsAndLocation(db::Connection& connection, const QVariantList&) {
    return connection.open(kItemsAndLocations + QStringLiteral(" ORDER BY I.LocationID, I.ItemID"));
}

// (location)
db::Recordset listItemsAndLocationPerLocation(db::Connection& connection, const QVariantList& args) {
    return connection.open(kItemsAndLocations + QStringLiteral(" WHERE I.LocationID = ? ORDER BY I.ItemID"),
                           {args.value(0).toString().trimmed()});
}

// (location): the on-hand quantities of every item at the location from its stock card, with
// the stock card's running balances; all of the location or nothing.
db::Recordset recomputeBalance(db::Connection& connection, const QVariantList& args) {
    db::Transaction transaction(connection);
    database::ledger::recomputeOnHand(connection, args.value(0).toString().trimmed());
    transaction.commit();
    return {};
}

// (item, location): the running balances of the item's stock card at the location.
db::Recordset updateBalance(db::Connection& connection, const QVariantList& args) {
    db::Transaction transaction(connection);
    database::ledger::updateItemRunningBalances(connection, args.value(1).toString().trimmed(),
                                      args.value(0).toString().trimmed());
    transaction.commit();
    return {};
}

}  // namespace

void registerStockMovementProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_List_ItemsAndLocation"), listItemsAndLocation);
    registry.add(QStringLiteral("sp_Inv_List_ItemsAndLocation_PerLocation"), listItemsAndLocationPerLocation);
    registry.add(QStringLiteral("sp_Inv_RecomputeBalance"), recomputeBalance);
    registry.add(QStringLiteral("sp_Inv_UpdateBalance"), updateBalance);
}

}  // namespace database
