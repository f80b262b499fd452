/*
 * Loads, saves and deletes whole purchase orders across tbInvPOHeader, tbInvPODetails and
 * tbInvPOFree, mostly through database procedures. A save is one transaction in a fixed order:
 * check the right, write the header (numbering a new order, or checking an edited one's save
 * stamp, lock and PO number), link re-ordered back orders, hold the requisition lines, then
 * replace the lines and free goods. A delete checks two rights, holds the document, and removes
 * its three parts only while lockOrderForChange finds it Open. The read-side helpers map the
 * procedures' column names onto the PurchaseOrder structs.
 */
#include "purchase_orders/PurchaseOrderStore.h"

#include "database/documents/DocumentHeader.h"
#include "database/procedures/BusinessProcedures.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/numbering/DocumentNumbers.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/RequisitionLineHold.h"

namespace purchase_orders {

namespace {

const QString kSource = QStringLiteral("Purchase Order");
// Used for save stamps, the header lock and the document hold.
const QString kHeaderTable = QStringLiteral("tbInvPOHeader");

// RecordNumber and OrderStatus are not passed. The record number travels separately, and the
// status is kept by the database.
database::POHeaderValues headerValues(const PurchaseOrderHeader& h) {
    return {.poNumber = h.PONumber,
            .supplierID = h.SupplierID,
            .orderDate = h.OrderDate,
            .locationID = h.LocationID,
            .requisitioner = h.Requisitioner,
            .rivNumber = h.RIVNumber,
            .rivDate = h.RIVDate,
            .totalCost = h.TotalCost,
            .remarks = h.Remarks,
            .termsID = h.TermsID,
            .cancelDate = h.CancelDate,
            .footer = h.Footer,
            .isVat = h.isVat,
            .isAccredited = h.isAccredited,
            .isDelivered = h.isDelivered,
            .procurementID = h.ProcurementID,
            .currencyID = h.CurrencyID,
            .discount = h.Discount,
            .isEP = h.isEP,
            .invoiceNumber = h.InvoiceNumber};
}

// The record number, PO number and location come from the saved header rather than the line, so a
// new order's lines carry the number it was just given. The read-back fields, RIVFirstSaveStamp
// and RIVQuantity are not written.
database::POLineValues lineValues(const PurchaseOrderLine& l, qint64 recordNumber, const QString& poNumber,
                                  const QString& locationID) {
    return {.recordNumber = recordNumber,
            .poNumber = poNumber,
            .itemID = l.ItemID,
            .quantity = l.Quantity,
            .packing = l.Packing,
            .downTime = l.DownTime,
            .minStock = l.MinStock,
            .avgCons = l.AvgCons,
            .onHand = l.OnHand,
            .startDate = l.StartDate,
            .endDate = l.EndDate,
            .unitCost = l.UnitCost,
            .totalCost = l.TotalCost,
            .minimumOrAverage = l.MinimumOrAverage,
            .locationID = locationID,
            .free = l.Free,
            .rivNumber = l.RIVNumber,
            .unitOfMeasureID = l.UnitOfMeasureID,
            .rivRecordNumber = l.RIVRecordNumber,
            .rivSequenceNumber = l.RIVSequenceNumber,
            .rivItemID = l.RIVItemID,
            .discount = l.Discount,
            .netAmount = l.NetAmount,
            .withVAT = l.WithVAT};
}

// Period dates are stored as text in MM/dd/yyyy. Empty or unparsable text gives a null QDateTime
// rather than an error.
QDateTime periodDate(const QString& text) {
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The search procedure names its columns for display ("PO #", "Amount", "VAT"), so they differ
// from the field names.
PurchaseOrderHeader readHeader(const db::Recordset& r) {
    PurchaseOrderHeader h;
    h.RecordNumber = r.integer(QStringLiteral("RecordNumber"));
    h.PONumber = r.text(QStringLiteral("PO #"));
    h.SupplierID = r.text(QStringLiteral("SupplierID"));
    h.OrderDate = r.dateTime(QStringLiteral("PO Date"));
    h.LocationID = r.text(QStringLiteral("LocationID"));
    h.Requisitioner = r.text(QStringLiteral("Requisitioner"));
    h.RIVNumber = r.text(QStringLiteral("RIV #"));
    h.RIVDate = r.dateTime(QStringLiteral("RIV Date"));
    h.TotalCost = r.decimal(QStringLiteral("Amount"));
    h.Remarks = r.text(QStringLiteral("Remarks"));
    h.TermsID = int(r.integer(QStringLiteral("TermsID")));
    h.CancelDate = r.dateTime(QStringLiteral("CancelDate"));
    h.Footer = r.text(QStringLiteral("Footer"));
    h.isVat = r.flag(QStringLiteral("VAT"));
    h.isAccredited = r.flag(QStringLiteral("Accredited"));
    h.isDelivered = r.flag(QStringLiteral("Delivered"));
    h.ProcurementID = int(r.integer(QStringLiteral("ProcurementID")));
    h.CurrencyID = int(r.integer(QStringLiteral("CurrencyID")));
    h.Discount = int(r.integer(QStringLiteral("Discount")));
    h.isEP = r.flag(QStringLiteral("EP"));
    h.InvoiceNumber = r.text(QStringLiteral("InvoiceNumber"));
    h.OrderStatus = r.text(QStringLiteral("OrderStatus"));
    return h;
}

// UnitCost is read from the ListCost column.
PurchaseOrderLine readLine(const db::Recordset& r) {
    PurchaseOrderLine l;
    l.ItemID = r.text(QStringLiteral("ItemID"));
    l.Quantity = r.decimal(QStringLiteral("Quantity"));
    l.Packing = r.decimal(QStringLiteral("Packing"));
    l.DownTime = r.decimal(QStringLiteral("DownTime"));
    l.MinStock = r.decimal(QStringLiteral("MinStock"));
    l.AvgCons = r.decimal(QStringLiteral("AvgCons"));
    l.OnHand = r.decimal(QStringLiteral("OnHand"));
    l.StartDate = periodDate(r.text(QStringLiteral("StartDate")));
    l.EndDate = periodDate(r.text(QStringLiteral("EndDate")));
    l.UnitCost = r.decimal(QStringLiteral("ListCost"));
    l.TotalCost = r.decimal(QStringLiteral("TotalCost"));
    l.MinimumOrAverage = r.flag(QStringLiteral("MinimumOrAverage"));
    l.Free = r.decimal(QStringLiteral("Free"));
    l.RIVNumber = r.text(QStringLiteral("RIVNumber"));
    l.UnitOfMeasureID = r.integer(QStringLiteral("UnitOfMeasureID"));
    l.RIVRecordNumber = r.integer(QStringLiteral("RIVRecordNumber"));
    l.RIVSequenceNumber = r.integer(QStringLiteral("RIVSequenceNumber"));
    l.RIVItemID = r.text(QStringLiteral("RIVItemID"));
    l.Discount = r.decimal(QStringLiteral("Discount"));
    l.NetAmount = r.decimal(QStringLiteral("NetAmount"));
    l.WithVAT = r.text(QStringLiteral("WithVAT"));
    l.SequenceNumber = r.integer(QStringLiteral("SequenceNumber"));
    l.QuantityRecv = r.decimal(QStringLiteral("QuantityRecv"));
    l.BackOrder = r.decimal(QStringLiteral("BackOrder"));
    l.OrderStatus = r.text(QStringLiteral("OrderStatus"));
    return l;
}

[[noreturn]] void refuseChange(const QString& poNumber) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("PO# %1 has been processed or deleted meanwhile and can no "
                                    "longer be changed.")
                         .arg(poNumber));
}

// A new order goes to one of two procedures. With numberTyped, the header's typed PO number is
// kept; otherwise the database makes a number, and the employee code is passed along. The new row
// then gets its first save stamp.
SavedOrder writeHeader(db::Connection& connection, const PurchaseOrder& order,
                       const SaveOptions& options) {
    const PurchaseOrderHeader& header = order.header;
    if (header.RecordNumber == 0) {
        const database::SavedPOHeader created =
            options.numberTyped ? database::sp_Inv_SavePOHeader_POEntered(connection, headerValues(header))
                                : database::sp_Inv_SavePOHeader(connection, headerValues(header), options.employeeCode);
        return {created.recordNumber, created.poNumber,
                database::stampNewDocument(connection, kHeaderTable, created.recordNumber)};
    }
    // Checked before anything is stamped or written.
    if (options.reorderOf != 0)
        throw inv::Error(-1, kSource, QStringLiteral("A re-order is always a new order."));
    // Stamped before the order is locked (DocumentHeader.h: stampSave).
    const std::optional<database::SaveStamp> stamp = database::stampSave(connection, kHeaderTable, header.RecordNumber,
                                                            order.saveStamp, kSource,
                                                            QStringLiteral("PO# %1").arg(header.PONumber));
    // No stamp means the header row is no longer on file.
    if (!stamp)
        throw inv::Error(-1, kSource, database::deletedMeanwhileText(QStringLiteral("purchase order")));
    // Any result other than Open, including Missing, is refused.
    if (lockOrderForChange(connection, header.RecordNumber) != OrderAccess::Open)
        refuseChange(header.PONumber);
    // The typed number may stay on this record but not appear on any other.
    if (database::purchaseOrderNumberTaken(connection, header.PONumber, header.RecordNumber))
        throw inv::Error(-1, kSource, QStringLiteral("PO Number %1 is already used.").arg(header.PONumber));
    database::sp_Inv_SaveEditedPOHeader(connection, header.RecordNumber, headerValues(header));
    return {header.RecordNumber, header.PONumber, *stamp};
}

// An edited order's lines and free goods are written anew.
void removeStoredLines(db::Connection& connection, qint64 recordNumber) {
    // Details are keyed by RecordNumber and free goods by PORecordNumber.
    connection.execute(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {recordNumber});
}

// The old order's back-ordered lines of the re-ordered items now belong to the new order.
void linkBackOrders(db::Connection& connection, const PurchaseOrder& order, qint64 oldRecord,
                    qint64 newRecord) {
    // Each line of the new order links every back-ordered, not yet re-ordered line of the old
    // order with the same ItemID. Linked lines can no longer be held by holdLines. The count is
    // summed over all lines, so the save fails only when nothing at all is linked. For example,
    // three lines of which one links still pass, and a second line for the same item adds 0.
    int linked = 0;
    for (const PurchaseOrderLine& line : order.lines)
        linked += connection.execute(
            QStringLiteral("UPDATE tbInvPODetails SET RePONumber = ? WHERE RecordNumber = ? "
                           "AND ItemID = ? AND OrderStatus = 'B' AND RePONumber IS NULL"),
            {newRecord, oldRecord, line.ItemID});
    if (linked == 0)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The back orders of purchase order record %1 have been "
                                        "re-ordered already.")
                             .arg(oldRecord));
}

}  // namespace

std::optional<PurchaseOrder> loadPurchaseOrder(db::Connection& connection, qint64 recordNumber) {
    // Record 0 is an unsaved order, so there is nothing to read.
    if (recordNumber == 0)
        return std::nullopt;
    const database::SaveStamp saveStamp = database::saveStamp(connection, kHeaderTable, recordNumber);
    db::Recordset header = database::sp_Inv_SearchPOHeader(connection, recordNumber, QString(), QString());
    if (header.isEmpty())
        return std::nullopt;
    PurchaseOrder order;
    order.header = readHeader(header);
    order.saveStamp = saveStamp;
    db::Recordset lines = database::sp_Inv_SearchPODetails(connection, recordNumber);
    // Lines come in the order the details procedure returns them, each with its read-back state.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        order.lines.push_back(readLine(lines));
    db::Recordset free = database::sp_Inv_ListFree(connection, recordNumber);
    for (free.moveFirst(); !free.eof(); free.moveNext())
        order.freeGoods.push_back({free.text(QStringLiteral("Code")), free.decimal(QStringLiteral("Qty")),
                                   free.decimal(QStringLiteral("Total Cost"))});
    return order;
}

SavedOrder savePurchaseOrder(db::Connection& connection, const PurchaseOrder& order,
                             const SaveOptions& options) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::PurchaseOrder);
    const SavedOrder saved = writeHeader(connection, order, options);
    // The orders' lines before the requisitions' headers (the lock order of document saves:
    // database/ledger/MovementPosting.h).
    if (options.reorderOf != 0)
        linkBackOrders(connection, order, options.reorderOf, saved.RecordNumber);
    // The order's own record number is 0 for a new order. reorderOf lets requisition lines already
    // held by the old order pass.
    holdRequisitionLines(connection, order, {order.header.RecordNumber, options.reorderOf});
    // Stored lines are removed only after the requisition holds have passed. A new order has none.
    if (order.header.RecordNumber != 0)
        removeStoredLines(connection, order.header.RecordNumber);
    // Lines and free goods use saved.RecordNumber, so a new order's rows carry its fresh number.
    for (const PurchaseOrderLine& line : order.lines)
        database::sp_Inv_SavePODetails(connection,
                                       lineValues(line, saved.RecordNumber, saved.PONumber, order.header.LocationID));
    for (const FreeGood& free : order.freeGoods)
        database::sp_Inv_SaveFreeGoods(connection, {.recordNumber = saved.RecordNumber,
                                                    .poNumber = saved.PONumber,
                                                    .itemID = free.ItemID,
                                                    .quantity = free.Quantity,
                                                    .totalCost = free.TotalCost});
    // Any throw before this point leaves the transaction uncommitted. The numbers go back only
    // after the commit.
    transaction.commit();
    return saved;
}

// Both rights are needed. A false hold returns Missing, and any lock result other than Open,
// including Missing, returns Processed; either way nothing is committed.
DeleteOutcome deletePurchaseOrder(db::Connection& connection, const database::DocumentKey& order) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::PurchaseOrder);
    database::requireRight(connection, database::Right::DeletePurchaseOrder);
    if (!database::holdDocument(connection, kHeaderTable, order))
        return DeleteOutcome::Missing;
    const qint64 recordNumber = order.recordNumber;
    if (lockOrderForChange(connection, recordNumber) != OrderAccess::Open)
        return DeleteOutcome::Processed;
    // All three deletes run under the header lock that lockOrderForChange took.
    connection.execute(QStringLiteral("DELETE FROM tbInvPOHeader WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {recordNumber});
    transaction.commit();
    return DeleteOutcome::Deleted;
}

}  // namespace purchase_orders
