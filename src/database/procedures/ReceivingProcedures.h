#pragma once

// The receiving procedures: posting a receiving report (the item master, its number, average
// costs, the conversions of tagged lines), the entry window's reads and tags, and the order and
// invoice pickers' lists. How a procedure is added: Procedures.h.

#include "database/procedures/ConversionTypes.h"
#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database::ledger {
class MovementPosting;
}

namespace database {

// ---- Posting --------------------------------------------------------------------------------

// The product master takes the list cost of the report's items, the last line of an item with a
// list cost above 0 giving it (free lines carry none), so that the next delivery is compared
// with this one.
void sp_Update_tbinvMaster_RR(db::Connection& connection, qint64 recordNumber);

// A receiving report posted at the location gets the location's next receiving-report number
// (DocumentNumbers.h). A report that already carries a number keeps it.
void sp_Inv_UpdateRRNumber(db::Connection& connection, qint64 recordNumber, const QString& locationID);

// Each item of the receiving report moves its average cost by what the report brings
// (AverageCost.h): its summed quantity and line totals. Runs in the report's posting, before
// its quantities reach the balances.
void sp_Inv_UpdateRRAverageCost(ledger::MovementPosting& posting, qint64 recordNumber);

// The conversions still to run for the receiving report's tagged lines, one per tag not yet
// converted (no target location), in the report's line order (tags that name no line last).
std::vector<TaggedConversion> sp_Inv_GetTransDetails(db::Connection& connection, qint64 recordNumber);

// The conversions, in order, in the posting of the receiving report (at its date, for its user;
// the entries' own date and user are not taken), all of them together (ItemConversion.h). A
// receiving item's average cost moves from the figure on file. A conversion that fails, fails as
// a ledger::EntryFailure with its index.
void sp_Inv_Update_ItemToItemWithdrawal_Auto(ledger::MovementPosting& posting,
                                             const std::vector<ItemConversionEntry>& conversions);

// ---- Receiving entry ------------------------------------------------------------------------

// An order line of one item, as the receiving window fills its boxes.
struct OrderLineOfItem {
    QString itemID;
    inv::Decimal packing;
    inv::Decimal listCost;  // the unit cost ordered
    inv::Decimal quantity;
    inv::Decimal free;
    inv::Decimal quantityOrdered;  // both together
    inv::Decimal discount;
    inv::Decimal vat;  // the site's VAT on lines ordered with VAT, else 0
    qint64 sequenceNumber = 0;
};
// The item's lines on the order of that number at the location, in order-line order; lines
// received in full are left out.
std::vector<OrderLineOfItem> sp_Inv_ListPOItemOnly(db::Connection& connection, const QString& poNumber,
                                                   const QString& locationID, const QString& itemID);
// The one order line of that sequence number when it is above 0, else as without it.
std::vector<OrderLineOfItem> sp_Inv_ListPOItemOnly_MultipleEntry(db::Connection& connection, const QString& poNumber,
                                                                 const QString& locationID, const QString& itemID,
                                                                 qint64 sequenceNumber);

// The item this one converts into at the location (empty when none); nothing when the location
// does not keep the item.
std::optional<ConversionItem> sp_Inv_GetTransCode(db::Connection& connection, const QString& itemID,
                                                  const QString& locationID);

// The quantity ordered of the item (free units included) on the order of that number, or on the
// order the receiving report delivers when no number is given; nothing when the order does not
// hold the item.
std::optional<inv::Decimal> sp_Inv_GetPOItem(db::Connection& connection, qint64 reportRecordNumber,
                                             const QString& poNumber, const QString& itemID);

// The header of a receiving report ("PU"), one row, with the names the entry window shows:
// Location, PU_Name and NeedsPO of its transaction type (null for a type no longer on file),
// SupplierName, the P.O. number as POHeader, the requisitioner as Requisitioner, the correction
// flag as CE, and the delivery number and date. No row for another record.
db::Recordset sp_Inv_GetRRHeader(db::Connection& connection, qint64 recordNumber);

// The lines of a receiving report in the 32 columns of the entry window's grid, in the order
// they were entered. Besides the stored line: the item's name and description, its mark-ups and
// present selling prices at the location, and its list cost in the product master as the list
// cost it had before.
db::Recordset sp_Inv_RRDetails(db::Connection& connection, qint64 recordNumber, const QString& locationID);

// A line of a receiving report tagged for conversion.
struct ReceiptConversionTag {
    QString itemID;
    QString locationID;
    qint64 recordNumber = 0;
    int lineNumber = 0;  // the tagged line's
    inv::Decimal quantity;
    inv::Decimal listCost;
    inv::Decimal pieceListCost;  // the list cost of one piece
    QString userID;
};
// Tags the line for conversion into the item the code converts into at the location, once the
// report is posted; the row names its line. The pieces it brings follow from the item's packing
// when the conversion runs.
void sp_inv_InsertTransfer(db::Connection& connection, const ReceiptConversionTag& tag);

// ---- Order and invoice pickers --------------------------------------------------------------

// The supplier's orders at the location still to be received (unprocessed or with back order),
// the ordinary ones (sp_Inv_ListPO) or the emergency purchases (sp_Inv_ListPO_EP); a P.O. number
// narrows the list to that order. Columns "P.O. #", "P.O. Date", Total, "R.I.V #", "R.I.V Date",
// RecordNumber, "Invoice #", Remarks.
db::Recordset sp_Inv_ListPO(db::Connection& connection, const QString& supplierID, const QString& locationID,
                            const QString& poNumber);
db::Recordset sp_Inv_ListPO_EP(db::Connection& connection, const QString& supplierID, const QString& locationID,
                               const QString& poNumber);

// The order's lines a delivery may still take, with the quantity and amount still due; nothing
// for an order of the other kind (emergency or not). Columns "Product Name", "Qty.", Amount,
// Code, Packing, SequenceNumber.
db::Recordset sp_Inv_ListPODetails(db::Connection& connection, qint64 orderRecordNumber);
db::Recordset sp_Inv_ListPODetails_EP(db::Connection& connection, qint64 orderRecordNumber);

// Every line of the order at the location that a delivery may still take, as the receiving
// window fills its grid with them: ItemID, Description, Quantity (still due, paid and free),
// Packing, ListCost (of one unit as ordered), Total (the amount still due), OrigQty and Free
// (the deal it comes in), SequenceNumber, Discount and VAT (the site's VAT on lines ordered with
// VAT, else 0).
db::Recordset sp_Inv_ListPOItems(db::Connection& connection, qint64 orderRecordNumber, const QString& locationID);

// What the order line still owes, as sp_Inv_ListPOItems offers it (paid and free); 0 for a line
// not on file.
inv::Decimal orderLineStillDue(db::Connection& connection, qint64 orderRecordNumber, qint64 sequenceNumber);

// The receipts ("PU") recorded under an invoice number, or the returns ("RS"), of the supplier.
// A correction entry is no document of its own: it is listed with the document it corrects
// (same number), whose amount and lines it lowers. With a location (the entry windows) only the
// posted documents there; without one (the printing window) open ones too. A document number
// narrows the list to it. Columns "Invoice #", Date, Amount (its corrections deducted), "P.O. #"
// (for a return: the invoice it returns against), "R.I.V #", RecordNumber, FirstSaveStamp (which
// tells the document from any other that takes its record number: DocumentHeader.h).
db::Recordset sp_Inv_InvoiceListBasedOnSupplier(db::Connection& connection, const QString& supplierID,
                                                const QString& locationID, const QString& documentNumber,
                                                const QString& summaryCode);

// What the document of that number holds, line by line, its corrections deducted: one row for
// each item, lot, expiry and packing, with the quantity and amount left (lines corrected to
// nothing are left out); no row without a number. Columns Description, Quantity, Amount, ItemID,
// LotNumber, ExpirationDate, Packing, Unit.
db::Recordset sp_Inv_InvoiceListDetails(db::Connection& connection, const QString& supplierID,
                                        const QString& locationID, const QString& documentNumber,
                                        const QString& summaryCode);

}  // namespace database
