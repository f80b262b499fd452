/*
 * Holds one product's figures at one location. LoadItem reads them through
 * sp_Inv_SearchItem_In_Invent on the signed-on connection, and the column map copies them into
 * ItemFields. SearchItem asks the installed lookups for a code and loads it at the same location.
 * ItemMaster loads the product's master record on demand and caches it in master_. The base reset
 * drops that cache through releaseRelated. fields_.locationID is filled by no column, only by
 * LoadItem, so a later load can tell which location the held figures belong to.
 */
#include "business/clsItem.h"

#include "business/Lookups.h"
#include "database/procedures/BusinessProcedures.h"

namespace business {

clsItem::clsItem() : Record(QStringLiteral("clsItem")) {}

const ColumnMap<ItemFields>& clsItem::columnMap() const {
    using F = ItemFields;
    // These names must match the procedure's result columns, including the spaced "Last DDate" and
    // "Last Qty". Money columns read at four decimals, the other figures at the schema's scale.
    static const ColumnMap<F> map = {
        columns::text("ItemID", &F::ItemID),
        columns::decimal("Markup_In", &F::MarkupIn),
        columns::decimal("Markup_Out", &F::MarkupOut),
        columns::decimal("OnHand", &F::OnHand),
        columns::money("SellingPriceIn", &F::SellingPriceIn),
        columns::money("SellingPriceOut", &F::SellingPriceOut),
        columns::whole("ItemStatus", &F::ItemStatus),
        columns::money("AverageCost", &F::AverageCost),
        columns::decimal("MinStockLevel", &F::MinimumStockLevel),
        columns::decimal("AveConsumption", &F::AveConsumption),
        columns::dateTime("LastInventoryCount", &F::LastInventoryCount),
        columns::dateTime("ExpiryDate", &F::ExpiryDate),
        columns::text("NewGLCode", &F::GLCode),
        columns::decimal("POMonthsToDeliver", &F::POMonthsToDeliver),
        columns::flag("MinimumOrAverage", &F::MinimumOrAverageConsumption),
        columns::text("StartDate", &F::StartDate),
        columns::text("EndDate", &F::EndDate),
        columns::decimal("ListCost", &F::ListCost),
        columns::whole("UnitOfMeasureID", &F::UOM),
        columns::text("UnitOfMeasure", &F::UOMDescription),
        columns::dateTime("Last DDate", &F::LastDeliveryDate),
        columns::decimal("Last Qty", &F::LastDeliveryQty),
        columns::flag("IsFloor", &F::IsFloor),
        columns::flag("IsCeiling", &F::IsCeiling),
        columns::decimal("Floor", &F::Floor),
        columns::decimal("Ceiling", &F::Ceiling),
        columns::flag("IsADSStock", &F::IsADSStock),
        columns::decimal("ADSStock", &F::ADSStock),
        columns::text("TransCode", &F::TransCode),
        columns::flag("WithVAT", &F::WithVAT),
    };
    return map;
}

bool clsItem::LoadItem(const QString& ItemID, const QString& LocationID) {
    return guarded(QStringLiteral("LoadItem"), [&] {
        // The figures are those of one location: the same item elsewhere is read again.
        const bool sameKey = ItemID == fields_.ItemID && LocationID == fields_.locationID;
        // The second argument flags a blank or all-space code separately from the sameKey case.
        const bool found = loadRecord(sameKey, ItemID.trimmed().isEmpty(), [&] {
            return database::sp_Inv_SearchItem_In_Invent(signedOnConnection(), ItemID, LocationID);
        });
        // The location is recorded only after a successful read of a new, non-blank code; on the
        // sameKey path it already matches.
        if (found && !sameKey && !ItemID.trimmed().isEmpty())
            fields_.locationID = LocationID;
        return found;
    });
}

bool clsItem::SearchItem(const QString& lstrItemCode, const QString& lstrLocationName,
                         const QString& lstrLocationID, const QString& openOn) {
    // The lookup's code, empty when nothing was chosen, goes to loadChosen, and the item is loaded
    // at lstrLocationID, the location whose list was shown.
    return loadChosen(lookups().chooseItem(lstrItemCode, lstrLocationName, lstrLocationID, openOn),
                      [&](const QString& code) { return LoadItem(code, lstrLocationID); });
}

std::shared_ptr<clsItemMaster> clsItem::ItemMaster() {
    // The loader reads fields_.ItemID when it runs, so the master follows whatever item is held at
    // the moment it is first requested.
    return relatedObject(master_, [&](clsItemMaster& master) { master.LoadItem(fields_.ItemID); });
}

}  // namespace business
