#pragma once

// The data of the For Order, below-minimum and dated inventory reports, read by their report
// files (reports/FORMAT.md, "procedure"). How a procedure is added: Procedures.h.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace database {

// The items of the location to order, from the one For Order computation over its default
// period, as the For Order chart works them out; mode "A" orders up to the floor, "B" up to the
// ceiling. Only items with something to order, by generic name ("(NO GENERIC)" for none) or by
// item name. Columns GenericName, GLCode, ItemID, ItemName, UnitOfMeasure, Packing,
// AMC, OnHand, InTransit, Floor, Ceiling, ForOrder (up to a whole unit), Packs (whole packs),
// ListCost (of one unit) and Amount (ForOrder at list cost, to the cent).
db::Recordset sp_Inv_ForOrderReport(db::Connection& connection, const QString& locationID, const QString& mode,
                                    bool byGeneric);

// The active items of the location whose stock is below their floor (the For Order
// computation's, in the site's mode), by generic or by name. Columns GenericName, ItemID,
// ItemName, UnitOfMeasure, AMC, OnHand, InTransit, Floor, Ceiling, BelowFloor (floor less
// stock), ForOrder (up to a whole unit) and WarehouseStock (what the other active warehouses
// hold of it).
db::Recordset sp_Inv_BelowMinimumStock(db::Connection& connection, const QString& locationID, bool byGeneric);

// The active items of the location with their stock at the end of the day by the balance rule,
// their average cost now and the value of that stock, by item classification and name. Columns
// Classification, ItemID, ItemName, ItemDesc, UnitOfMeasure, OnHand, AverageCost, TotalCost.
db::Recordset sp_Inv_InventoryAsOf(db::Connection& connection, const QString& locationID, const QDate& day);

}  // namespace database
