#include "database/ledger/BalanceRecompute.h"
#include "database/ledger/ItemConversion.h"
#include "database/ledger/MovementPosting.h"
#include "database/procedures/ProcedureArgs.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

const QString kSource = QStringLiteral("Item to Item Withdrawal");

// The items kept at locations with their names, in location and item order. Columns Code,
// LocationID, Location, Description.
const QString kItemsAndLocations = QStringLiteral(
    "SELECT I.ItemID AS Code, I.LocationID, COALESCE(L.Location, '') AS Location, "
    "COALESCE(M.ItemName, '') AS Description FROM tbInvent I "
    "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = I.LocationID "
    "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID");

db::Recordset listItemsAndLocation(db::Connection& connection, const QVariantList&) {
    return connection.open(kItemsAndLocations + QStringLiteral(" ORDER BY I.LocationID, I.ItemID"));
}

// (location): the same for one location.
db::Recordset listItemsAndLocationPerLocation(db::Connection& connection, const QVariantList& args) {
    return connection.open(kItemsAndLocations + QStringLiteral(" WHERE I.LocationID = ? ORDER BY I.ItemID"),
                           {args.value(0).toString().trimmed()});
}

// (location): the on-hand quantities of every item at the location from its stock card, with
// the stock card's running balances; all of the location or nothing.
db::Recordset recomputeBalance(db::Connection& connection, const QVariantList& args) {
    db::Transaction transaction(connection);
    ledger::recomputeOnHand(connection, args.value(0).toString().trimmed());
    transaction.commit();
    return {};
}

// (item, location): the running balances of the item's stock card at the location.
db::Recordset updateBalance(db::Connection& connection, const QVariantList& args) {
    db::Transaction transaction(connection);
    ledger::updateItemRunningBalances(connection, args.value(1).toString().trimmed(),
                                      args.value(0).toString().trimmed());
    transaction.commit();
    return {};
}

// (source item, receiving item, location, document, date, quantity taken, quantity received,
// average cost of the source, average cost of the receiving item, user): one conversion made by
// hand at the location (ItemConversion.h), dated and written for the user as given. Both
// quantities are whole numbers, taken as they come: the received quantity is never worked out
// again here. The receiving item's average cost moves from the figure on file.
db::Recordset updateItemToItemWithdrawal(db::Connection& connection, const QVariantList& args) {
    const inv::Decimal quantityOut = decimalArg(args.value(5), kSource);
    const inv::Decimal quantityIn = decimalArg(args.value(6), kSource);
    if (!quantityOut.isWhole() || !quantityIn.isWhole())
        throw inv::Error(-1, kSource, QStringLiteral("Quantities converted by hand must be whole numbers."));
    ledger::MovementPosting posting(connection, dateArg(args.value(4), kSource), args.value(9).toString().trimmed());
    ledger::Conversion conversion;
    conversion.sourceItem = args.value(0).toString().trimmed();
    conversion.receivingItem = args.value(1).toString().trimmed();
    conversion.locationID = args.value(2).toString().trimmed();
    conversion.documentNumber = args.value(3).toString().trimmed();
    conversion.quantityOut = quantityOut;
    conversion.quantityIn = quantityIn;
    conversion.averageCostSource = decimalArg(args.value(7), kSource);
    ledger::convertItem(connection, posting, conversion);
    return {};
}

}  // namespace

void registerStockMovementProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_List_ItemsAndLocation"), listItemsAndLocation);
    registry.add(QStringLiteral("sp_Inv_List_ItemsAndLocation_PerLocation"), listItemsAndLocationPerLocation);
    registry.add(QStringLiteral("sp_Inv_RecomputeBalance"), recomputeBalance);
    registry.add(QStringLiteral("sp_Inv_UpdateBalance"), updateBalance);
    registry.add(QStringLiteral("sp_Inv_Update_ItemToItemWithdrawal"), updateItemToItemWithdrawal);
}

}  // namespace database
