#pragma once

// The card discounts of the pharmacy card types. How a procedure is added: Procedures.h.

#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The card discounts of a pharmacy card type: per item its time period in months, the first
// and second period's discount percents, a quantity and its status (0 active, 1 inactive).
struct CardDiscount {
    int cardTypeID = 0;
    QString itemID;
    int timePeriod = 0;
    inv::Decimal firstDiscount;
    inv::Decimal secondDiscount;
    int itemStatus = 0;
    inv::Decimal quantity;
};

// The list: Code, Product Name, Time Period, 1st Period Discount, 2nd Period Discount, Status
// ("Active" / "Inactive"), Quantity; the active records only unless withInactive.
db::Recordset sp_Inv_LoadDiscountedItems(db::Connection& connection, int cardTypeID, bool withInactive);

// A card discount with the item's facts for the edit page.
struct DiscountedItem {
    CardDiscount terms;
    QString itemName, itemDesc, supplier, unitOfMeasure, itemClassificationName, manufacturer;
    inv::Decimal listCost;
    int packing = 0;
};
std::optional<DiscountedItem> sp_Inv_SearchDiscountedItem(db::Connection& connection, const QString& itemID,
                                                          int cardTypeID);

}  // namespace database
