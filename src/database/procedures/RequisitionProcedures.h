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

// ---- Purchase requisitions ------------------------------------------------------------------
//
// A requisition's state comes from the order lines that name its lines (RIVRecordNumber,
// RIVSequenceNumber), never from a column kept by hand: "A" pending order while none does,
// "B" with purchase order while some line still waits for more, "C" complete once every line
// is on order in full (what the order side's requisition picker no longer offers).

// The requisitions of the locations the employee may work in, newest first, in the register's
// columns: "Rec. #", "Requesting Dept.", "RIV #", "RIV Date", "PO #" and "PO Date" (the latest
// order made from it), "Total Cost" (quantity x unit cost of its lines), "Requisitioner" (the
// name, else the code), LocationID, Status (the state in words), State (the letter) and
// FirstSaveStamp (of the requisition's first save). This form leaves the complete ones out ("CLEAR Complete").
db::Recordset sp_Inv_ListRIVHeader(db::Connection& connection, const QString& employeeCode);
// The same with the complete ones.
db::Recordset sp_Inv_ListRIVHeaderUnProcessed(db::Connection& connection, const QString& employeeCode);

// A requisition's header as it is saved and read back.
struct RIVHeader {
    qint64 recordNumber = 0;
    QString rivNumber;
    QDateTime rivDate;
    QString locationID;
    QString location;  // the location's name (read only)
    QString purpose;   // the justification
    QString requisitionerID;
    QString userID;    // who saved it
    bool isEP = false;  // emergency purchase
};

// A requisition line as it is saved and read back. Quantities count the item's own unit.
struct RIVLine {
    qint64 sequenceNumber = 0;  // its place among the requisition's lines; 0 until saved
    QString itemID;             // an item code, or a GL code on a generic line
    QString description;
    inv::Decimal packing;       // pieces in one pack
    inv::Decimal qty;
    qint64 uom = 0;             // unit of measure code, 0 for none
    QString uomName;            // read only
    inv::Decimal unitCost;      // Price 1
    inv::Decimal unitCost1;     // Price 2 to 4
    inv::Decimal unitCost2;
    inv::Decimal unitCost3;
    inv::Decimal boh;           // on hand at the location
    inv::Decimal amc;           // average monthly consumption
    QDate dDate;                // last delivery
    inv::Decimal dQty;
    bool generic = false;
    inv::Decimal dt;            // delivery time
    inv::Decimal ssl;
    QString remarks;

    bool operator==(const RIVLine&) const = default;
};

// The header of the requisition; nothing when it is not on file.
std::optional<RIVHeader> sp_Inv_SearchRIVHeader(db::Connection& connection, qint64 recordNumber);
// Its lines in their order.
std::vector<RIVLine> sp_Inv_SearchRIVDetails(db::Connection& connection, qint64 recordNumber);

// A new requisition's header under a new record number and R.I.V. number ("RIV-" and the record
// number in at least four digits, a letter added when that is taken). Runs inside the caller's
// transaction, so that two workstations never take the same numbers.
struct SavedRIVHeader {
    qint64 recordNumber = 0;
    QString rivNumber;
};
SavedRIVHeader sp_Inv_SaveRIVHeader_New(db::Connection& connection, const RIVHeader& header);
// Writes a stored requisition's header (its number and record stay); false when it is no longer
// on file.
bool sp_Inv_SaveEditRIVHeader_New(db::Connection& connection, const RIVHeader& header);
// Writes one line of the requisition under the line's sequence number.
void sp_Inv_SaveRIVDetails(db::Connection& connection, qint64 recordNumber, const RIVLine& line);

// The requisition lines of the location dated in the period (both days included) whose R.I.V.
// number, item code, description or justification holds the search text (as typed: % and _
// match themselves; all lines for an empty text), by date and number. Columns: "RIV #",
// "Item Description", "RIV Date", "Item Code", "Qty", "PO #" (the latest order of the line,
// "" for none), "PO Date", "PO Qty" (on order), "Complete" ("COMPLETE" once the line is on order
// in full, else ""), "Requisitioner", "Justification".
db::Recordset sp_Inv_PRQuery(db::Connection& connection, const QString& locationID, QDate start, QDate end,
                             const QString& searchText);

}  // namespace database
