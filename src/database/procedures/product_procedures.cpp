#include "database/ledger/HandSetFigures.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// Figures stored in NUMERIC(19,5) columns, kept exact on both backends.
double stored(const QVariant& value) {
    return inv::Decimal::fromDouble(value.toDouble()).roundedHalfAwayFromZero(5).toDouble();
}

// (item code, out-patient mark-up, in-patient mark-up, packing, out-patient price, in-patient
// price, average cost): carries the product file's new mark-ups and selling prices to the
// item's rows at every location, and its average cost with them (through the ledger, which
// locks the item's stock first). Locations marked ExcludePriceUpdate keep their own figures.
// The packing is the product's own (tbInvMaster) and has no copy at the locations. Runs inside
// the caller's transaction.
db::Recordset priceChangeFromMaster(db::Connection& connection, const QVariantList& args) {
    const QString item = args.value(0).toString().trimmed();
    ledger::setPricedLocationsAverageCost(connection, item, inv::Decimal::fromDouble(stored(args.value(6))));
    connection.execute(
        QStringLiteral(
            "UPDATE tbInvent SET Markup_Out = ?, Markup_In = ?, SellingPriceOut = ?, "
            "SellingPriceIn = ? WHERE ItemID = ? AND LocationID NOT IN "
            "(SELECT LocationID FROM tbInvLocation WHERE COALESCE(ExcludePriceUpdate, 0) = 1)"),
        {stored(args.value(1)), stored(args.value(2)), stored(args.value(4)), stored(args.value(5)), item});
    return {};
}

// (item code, location): CabinetName, the item's cabinet at the location as a pick-list entry
// (name, blanks, key) so that the key reads back from its last ten characters; no row when the
// item has no cabinet there.
db::Recordset loadCabinetName(db::Connection& connection, const QVariantList& args) {
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT COALESCE(C.CabinetName, ''), CAST(C.CabinetID AS VARCHAR(10)) "
                       "FROM tbInvent I INNER JOIN tbInvCabinet C "
                       "ON CAST(C.CabinetID AS VARCHAR(10)) = I.CabinetID "
                       "WHERE I.ItemID = ? AND I.LocationID = ?"),
        {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
    return pickListEntries(rows, QStringLiteral("CabinetName"), 50);
}

}  // namespace

void registerProductProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("Inv_PriceChangeFromMaster"), priceChangeFromMaster);
    registry.add(QStringLiteral("sp_Inv_LoadCabinetName"), loadCabinetName);
}

}  // namespace database
