#pragma once

// The purchase-order procedures: the register's lists, saving headers, lines and free goods and
// reading them back, an item's previous costs, a requisition's requisitioner, the For Order list,
// and what the order side reads of the requisitions. How a procedure is added: Procedures.h.

#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// ---- The register's lists -------------------------------------------------------------------

// The orders of the locations the employee may work in, in the register's columns: "Rec. #",
// "Purchasing Dept.", Supplier, "P.O. #", "Trans. Date", "Total Cost", SupplierID, "R.I.V #",
// Remarks, Status (the state letter) and, not shown, LocationID and FirstSaveStamp (of the
// order's first save). Every order
// (sp_Inv_ListPOHeader...) or the unprocessed ones (sp_Inv_ListPOHeaderUnProcessed...), as
// entered, by PO number (_ByPO) or by supplier (_BySupplier); or the orders with back-ordered
// lines that no re-order has taken over yet (sp_Inv_ListforRePO).
db::Recordset sp_Inv_ListPOHeader(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListPOHeader_ByPO(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListPOHeader_BySupplier(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListPOHeaderUnProcessed(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListPOHeaderUnProcessed_ByPO(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListPOHeaderUnProcessed_BySupplier(db::Connection& connection, const QString& employeeCode);
db::Recordset sp_Inv_ListforRePO(db::Connection& connection, const QString& employeeCode);

// ---- Headers ---------------------------------------------------------------------------------

// What a header saves (tbInvPOHeader); no date is an invalid QDateTime.
struct POHeaderValues {
    QString poNumber;  // the typed number; made by the program for sp_Inv_SavePOHeader
    QString supplierID;
    QDateTime orderDate;
    QString locationID;
    QString requisitioner;
    QString rivNumber;
    QDateTime rivDate;
    inv::Decimal totalCost;
    QString remarks;
    qint64 termsID = 0;
    QDateTime cancelDate;
    QString footer;
    bool isVat = false;
    bool isAccredited = false;
    bool isDelivered = false;
    qint64 procurementID = 0;
    qint64 currencyID = 0;
    int discount = 0;  // whole percent
    bool isEP = false;
    QString invoiceNumber;
};

struct SavedPOHeader {
    qint64 recordNumber = 0;
    QString poNumber;
};
// A new unprocessed header under the next record number, its number made from the ordering
// location's PO prefix ("PO" when it has none), "-" and the record number in at least four
// digits (a letter added in the rare case that a typed number already holds it); saved for the
// employee.
SavedPOHeader sp_Inv_SavePOHeader(db::Connection& connection, const POHeaderValues& header,
                                  const QString& employeeCode);
// The same under the typed number, which must not be empty or used already.
SavedPOHeader sp_Inv_SavePOHeader_POEntered(db::Connection& connection, const POHeaderValues& header);
// The header values written over the order's row, its state and printed mark kept.
void sp_Inv_SaveEditedPOHeader(db::Connection& connection, qint64 recordNumber, const POHeaderValues& header);

// ---- Lines -----------------------------------------------------------------------------------

// The order's lines in their order, each for its quantity (sp_Inv_SearchPODetails), or the old
// order's back-ordered lines that no re-order has taken over, each for the quantity still owed
// (sp_Inv_SearchREPODetails). Columns "PO #", ItemID, Description, AvgCons, MinStock, OnHand,
// Quantity, Packing, ListCost, Discount, NetAmount, DownTime, StartDate and EndDate (the
// consumption period as "MM/dd/yyyy" text), UnitOfMeasure, UnitOfMeasureID, MinimumOrAverage,
// BackOrder, Free, RIVNumber, GLCode, WithVAT, SequenceNumber, RIVRecordNumber,
// RIVSequenceNumber, RIVItemID, TotalCost, QuantityRecv, OrderStatus.
db::Recordset sp_Inv_SearchPODetails(db::Connection& connection, qint64 recordNumber);
db::Recordset sp_Inv_SearchREPODetails(db::Connection& connection, qint64 recordNumber);

// What a line saves (tbInvPODetails); 0 in a requisition or unit key is none.
struct POLineValues {
    qint64 recordNumber = 0;
    QString poNumber;
    QString itemID;
    inv::Decimal quantity;
    inv::Decimal packing;
    inv::Decimal downTime;
    inv::Decimal minStock;
    inv::Decimal avgCons;
    inv::Decimal onHand;
    QDateTime startDate;  // the consumption period
    QDateTime endDate;
    inv::Decimal unitCost;
    inv::Decimal totalCost;
    bool minimumOrAverage = false;
    QString locationID;
    inv::Decimal free;
    QString rivNumber;
    qint64 unitOfMeasureID = 0;
    qint64 rivRecordNumber = 0;
    qint64 rivSequenceNumber = 0;
    QString rivItemID;
    inv::Decimal discount;
    inv::Decimal netAmount;
    QString withVAT;
};
// One open line under the order's next sequence number.
void sp_Inv_SavePODetails(db::Connection& connection, const POLineValues& line);

// ---- Free goods ------------------------------------------------------------------------------

// The order's free goods, found by the record number alone: Code, Description, Qty, "Unit Cost"
// (the total over the quantity) and "Total Cost".
db::Recordset sp_Inv_ListFree(db::Connection& connection, qint64 recordNumber);

struct FreeGoodValues {
    qint64 recordNumber = 0;
    QString poNumber;
    QString itemID;
    inv::Decimal quantity;
    inv::Decimal totalCost;
};
// One free item of an order.
void sp_Inv_SaveFreeGoods(db::Connection& connection, const FreeGoodValues& free);

// ---- Order entry -----------------------------------------------------------------------------

// What the item cost before, newest first: every posted receipt from a supplier (not a
// correction, a free good or a donation) and every purchase-order line of the item. Columns
// Supplier, Date ("MM/dd/yyyy"), Document ("RR " and the receiving report's number, or "PO " and
// the order's number), Cost (of one unit of Packing pieces) and Packing.
db::Recordset sp_Inv_ListCost(db::Connection& connection, const QString& itemID);

struct Requisitioner {
    QString userID;  // the requisition's requisitioner, else who entered it
    QString name;
};
// The requisitioner of the latest requisition of that number; nothing for an unknown number.
std::optional<Requisitioner> sp_Inv_GetRIVUser(db::Connection& connection, const QString& rivNumber);

// What each active item of the location supplied by the supplier (every supplier when the code is
// empty) needs ordering to last its delivery months: Code, ItemName, "Avg. Cons." (withdrawals
// from the start through the end date per month), "Min. Stock", OnHand, Packing, "For Order"
// (domain::quantityToOrder; below 0 when the stock covers more), Cost (of one unit), DownTime
// (months: the item's own, else its supplier's, else the site's), StartDate and EndDate
// ("MM/dd/yyyy"), MinimumOrAverage (ordered by minimum stock), then the unit an order line buys it
// in, UOM and UOMID. Every quantity counts the item's own unit, the one its stock counts. By item
// name. A period that is no period is refused.
db::Recordset sp_Inv_ForOrderList(db::Connection& connection, const QString& locationID, const QString& supplierID,
                                  QDate start, QDate end);

// ---- What the order side reads of the requisitions -------------------------------------------

// Code, Supplier, "# of Items": the suppliers of the lines still to be ordered of the location's
// requisitions dated in the month of the date, ordinary (sp_Inv_List_RIV_Suppliers) or emergency
// (_EP), with the number of such lines, by supplier name.
db::Recordset sp_Inv_List_RIV_Suppliers(db::Connection& connection, QDate date, const QString& locationID);
db::Recordset sp_Inv_List_RIV_Suppliers_EP(db::Connection& connection, QDate date, const QString& locationID);

// The same over the location's requisitions dated up to the date, narrowed to the supplier of
// that code or whose name begins with the text (any case) when the text is not empty.
db::Recordset sp_Inv_SearchSupplierWithRequisition(db::Connection& connection, QDate date,
                                                   const QString& locationID, const QString& typedCode);

// "RIV #", "Rec. #", "RIV Date" ("MM/dd/yyyy") and, not shown, FirstSaveStamp (of the
// requisition's first save): the location's requisitions dated up to the date with lines of the
// supplier still to be ordered (sp_Inv_List_RIV), or its emergency requisitions with any line
// still to be ordered (sp_Inv_List_RIV_EP), oldest first.
db::Recordset sp_Inv_List_RIV(db::Connection& connection, QDate date, const QString& locationID,
                              const QString& supplierID);
db::Recordset sp_Inv_List_RIV_EP(db::Connection& connection, QDate date, const QString& locationID);

// The requisition's lines of the supplier (sp_Inv_List_RIV_Details) or every line (_EP) in
// their order: GenericID (the item's generic; on a generic line its own code), Code,
// Description, Packing, "For Order" (the quantity asked for), "PO Qty." (the sum of its order
// lines' quantities, in the same unit), UnitCost, SequenceNumber, "PO #" (the latest order
// holding it) and LocationID (the requisition's).
db::Recordset sp_Inv_List_RIV_Details(db::Connection& connection, qint64 recordNumber, const QString& supplierID);
db::Recordset sp_Inv_List_RIV_Details_EP(db::Connection& connection, qint64 recordNumber);

// GenericName, Code, Description, Packing, UnitCost (list cost of one unit): the brands of the
// generic active in the product file and at the location, supplied by the supplier
// (sp_Inv_List_RIV_Details_GLCode_Only) or by any (_EP), by name.
db::Recordset sp_Inv_List_RIV_Details_GLCode_Only(db::Connection& connection, const QString& genericID,
                                                  const QString& locationID, const QString& supplierID);
db::Recordset sp_Inv_List_RIV_Details_GLCode_Only_EP(db::Connection& connection, const QString& genericID,
                                                     const QString& locationID);

// Code, GLCode, Description, SupplierID, SupplierName, ForOrder, Packing: the requisition's item
// lines whose item another supplier (or none) supplies, in their order.
db::Recordset sp_Inv_List_RIV_OtherSupplier(db::Connection& connection, qint64 recordNumber,
                                            const QString& supplierID);

}  // namespace database
