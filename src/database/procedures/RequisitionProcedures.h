#pragma once

// The procedures of requisitions and reorder planning, as C++ functions under their own names,
// run on the caller's connection (and inside its transaction when there is one). Their figures
// come from the one For Order computation (ForOrderItems.h).

#include "database/procedures/ForOrderItems.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// The For Order chart's list over the default period, one row per active item of the location,
// the items of one GL code together under their generic's caption (by caption, code and item
// name), then the items of no GL code by name. Every column holds a value: WithGLCode (1 or 0),
// GLCode, Description, "Item Name", ItemID, StartDate, EndDate ("MM/dd/yyyy"), Packing, AMC, BOH,
// IT, SSL (the safety stock: SSLMonths x AMC), LT, SSLMonths, IsFloor, IsCeiling, ManualFloor,
// ManualCeiling, ForOrder (the quantity to order, in the item's own unit), "PR Date", "PR #",
// "PR Qty" (the item's latest requisition at the location; "", "" and 0 without one).
db::Recordset sp_Inv_ListForOrder_By_GLCode(db::Connection& connection, const QString& locationID);
// The same for the items of one supplier (every supplier for an empty code).
db::Recordset sp_Inv_ListForOrder_By_GLCodePerSupplier(db::Connection& connection, const QString& locationID,
                                                       const QString& supplierID);

// Stores the location's For Order data, each item's average monthly consumption over the default
// period (tbInvent.AveConsumption), in one statement.
void sp_InvRecomputeGLCode(db::Connection& connection, const QString& locationID);

// The item's For Order figures at the location over the period (the default For Order period for
// a date not given); nothing when the location does not keep the item. A period that ends before
// it starts is refused.
std::optional<ForOrderItem> sp_Inv_Item_ForOrder(db::Connection& connection, const QString& itemID,
                                                 const QString& locationID, QDate start, QDate end);

// The item's AMC at the location over the default For Order period (withdrawals, whatever the
// summary code asked); nothing when the location does not keep the item.
std::optional<inv::Decimal> sp_Inv_AMC(db::Connection& connection, const QString& itemID, const QString& locationID,
                                       const QString& summaryCode);

// The item's profile for the For Order detail; nothing for an unknown item.
struct ForOrderItemInfo {
    QString itemID;
    QString itemName;  // name and description
    QString generic;   // its generic's name, "" without one
    QString glCode;
};
std::optional<ForOrderItemInfo> sp_Inv_ForOrder_Item_Info(db::Connection& connection, const QString& itemID);

// The item's latest delivery from a supplier at any location (DQty 0 and no date when it was never
// delivered), its unit and list cost; nothing for a generic (an empty code) or an unknown item.
struct GLCodeInfo {
    inv::Decimal DQty;
    QDateTime DDate;
    QString UOM;
    QString UOM_ID;
    inv::Decimal ListCost;
};
std::optional<GLCodeInfo> sp_Inv_GLCode_Info(db::Connection& connection, const QString& itemID, int kind);

// The item's consumption at the location month by month for the detail's chart, as
// sp_Inv_ConsumptionPerMonth gives it.
std::vector<MonthlyConsumption> sp_Inv_ConsumptionPerMonth_Two(db::Connection& connection, const QString& itemID,
                                                               const QString& locationID,
                                                               const QString& summaryCode, QDate start, QDate end);

// The item's withdrawals at the location in the period: the sum of its months as the chart shows
// them; nothing without a period.
std::optional<inv::Decimal> Fn_Inventory_Item_Consumption(db::Connection& connection, const QString& itemID,
                                                          const QString& locationID, QDate start, QDate end);

}  // namespace database
