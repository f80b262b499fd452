/*
 * Pushes an item's price edits from the master file to its stock rows, and finds the cabinet an
 * item is kept in at a location. Every figure is rounded half away from zero to five places before
 * it is written.
 */
#include "database/ledger/HandSetFigures.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/ProductProcedures.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

namespace database {

namespace {

// Figures stored in NUMERIC(19,5) columns, kept exact on both backends.
double stored(double value) { return inv::Decimal::fromDouble(value).roundedHalfAwayFromZero(5).toDouble(); }

}  // namespace

void Inv_PriceChangeFromMaster(db::Connection& connection, const PriceChangeFromMaster& change) {
    const QString item = change.itemID.trimmed();
    // The average cost is set through the ledger helper before the stock rows' markups and prices
    // are updated.
    ledger::setPricedLocationsAverageCost(connection, item, inv::Decimal::fromDouble(stored(change.averageCost)));
    // In-patient markup and price are written only when change.inPatient is set. The parameters
    // must follow the same order: out markup, out price, then in markup and in price, then the
    // item.
    const QString inPatient = change.inPatient ? QStringLiteral(", Markup_In = ?, SellingPriceIn = ?") : QString();
    db::Params params = {stored(change.markupOut), stored(change.sellingPriceOut)};
    if (change.inPatient)
        params << stored(change.markupIn) << stored(change.sellingPriceIn);
    // Locations flagged ExcludePriceUpdate keep their old markups and prices.
    connection.execute(
        QStringLiteral("UPDATE tbInvent SET Markup_Out = ?, SellingPriceOut = ?%1 WHERE ItemID = ? AND LocationID "
                       "NOT IN (SELECT LocationID FROM tbInvLocation WHERE COALESCE(ExcludePriceUpdate, 0) = 1)")
            .arg(inPatient),
        params << item);
}

std::optional<QString> sp_Inv_LoadCabinetName(db::Connection& connection, const QString& itemID,
                                              const QString& locationID) {
    // The cabinet key in tbInvent is compared as text, so the numeric CabinetID is cast. Only the
    // first matching row is used.
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT COALESCE(C.CabinetName, ''), CAST(C.CabinetID AS VARCHAR(10)) "
                       "FROM tbInvent I INNER JOIN tbInvCabinet C "
                       "ON CAST(C.CabinetID AS VARCHAR(10)) = I.CabinetID "
                       "WHERE I.ItemID = ? AND I.LocationID = ?"),
        {itemID.trimmed(), locationID.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    return pickListEntry(rows.valueAt(0, 0).toString(), rows.valueAt(0, 1).toString(), 50);
}

}  // namespace database
