#include "purchase_orders/PurchaseOrderStore.h"

#include "database/numbering/DocumentNumbers.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderStates.h"

namespace purchase_orders {

namespace {

const QString kSource = QStringLiteral("Purchase Order");

QVariant dateValue(const QDateTime& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant amount(const inv::Decimal& value) { return QVariant::fromValue(value); }

QVariant key(qint64 value) { return value != 0 ? QVariant(value) : QVariant(); }

// The creating and edited-header arguments 1 to 21, in the procedures' order.
QVariantList headerArguments(const PurchaseOrderHeader& h, qint64 recordNumber) {
    return {recordNumber,          h.PONumber,       h.SupplierID,   dateValue(h.OrderDate),
            h.LocationID,          h.Requisitioner,  h.RIVNumber,    dateValue(h.RIVDate),
            amount(h.TotalCost),   h.Remarks,        h.TermsID,      dateValue(h.CancelDate),
            h.Footer,              int(h.isVat),     int(h.isAccredited), int(h.isDelivered),
            h.ProcurementID,       h.CurrencyID,     h.Discount,     int(h.isEP),
            h.InvoiceNumber};
}

QVariantList lineArguments(const PurchaseOrderLine& l, qint64 recordNumber, const QString& poNumber,
                           const QString& locationID) {
    return {recordNumber,        poNumber,          l.ItemID,             amount(l.Quantity),
            amount(l.Packing),   amount(l.DownTime), amount(l.MinStock),  amount(l.AvgCons),
            amount(l.OnHand),    dateValue(l.StartDate), dateValue(l.EndDate), amount(l.UnitCost),
            amount(l.TotalCost), int(l.MinimumOrAverage), locationID,     amount(l.Free),
            l.RIVNumber,         key(l.UnitOfMeasureID), key(l.RIVRecordNumber), l.RIVItemID,
            amount(l.Discount),  amount(l.NetAmount), l.WithVAT,          key(l.RIVSequenceNumber)};
}

QDateTime periodDate(const QString& text) {
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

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

SavedOrder writeHeader(db::Connection& connection, const PurchaseOrder& order,
                       const SaveOptions& options) {
    const PurchaseOrderHeader& header = order.header;
    if (header.RecordNumber == 0) {
        QVariantList arguments = headerArguments(header, 0);
        QString procedure = QStringLiteral("sp_Inv_SavePOHeader_POEntered");
        if (!options.numberTyped) {
            procedure = QStringLiteral("sp_Inv_SavePOHeader");
            arguments << options.employeeCode;
        }
        const db::Recordset created = connection.call(procedure, arguments);
        return {created.integer(QStringLiteral("RecordNumber")), created.text(QStringLiteral("PONumber"))};
    }
    if (options.reorderOf != 0)
        throw inv::Error(-1, kSource, QStringLiteral("A re-order is always a new order."));
    if (lockOrderForChange(connection, header.RecordNumber) != OrderAccess::Open)
        refuseChange(header.PONumber);
    if (database::purchaseOrderNumberTaken(connection, header.PONumber, header.RecordNumber))
        throw inv::Error(-1, kSource, QStringLiteral("PO Number %1 is already used.").arg(header.PONumber));
    connection.call(QStringLiteral("sp_Inv_SaveEditedPOHeader"),
                    headerArguments(header, header.RecordNumber));
    connection.execute(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ?"),
                       {header.RecordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"),
                       {header.RecordNumber});
    return {header.RecordNumber, header.PONumber};
}

// The old order's back-ordered lines of the re-ordered items now belong to the new order.
void linkBackOrders(db::Connection& connection, const PurchaseOrder& order, qint64 oldRecord,
                    qint64 newRecord) {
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
    if (recordNumber == 0)
        return std::nullopt;
    db::Recordset header = connection.call(QStringLiteral("sp_Inv_SearchPOHeader"),
                                           {recordNumber, QString()});
    if (header.isEmpty())
        return std::nullopt;
    PurchaseOrder order;
    order.header = readHeader(header);
    db::Recordset lines = connection.call(QStringLiteral("sp_Inv_SearchPODetails"), {recordNumber});
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        order.lines.push_back(readLine(lines));
    db::Recordset free = connection.call(QStringLiteral("sp_Inv_ListFree"), {recordNumber});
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
    for (const PurchaseOrderLine& line : order.lines)
        connection.call(QStringLiteral("sp_Inv_SavePODetails"),
                        lineArguments(line, saved.RecordNumber, saved.PONumber,
                                      order.header.LocationID));
    if (options.reorderOf != 0)
        linkBackOrders(connection, order, options.reorderOf, saved.RecordNumber);
    for (const FreeGood& free : order.freeGoods)
        connection.call(QStringLiteral("sp_Inv_SaveFreeGoods"),
                        {free.ItemID, saved.RecordNumber, amount(free.Quantity), saved.PONumber,
                         amount(free.TotalCost)});
    transaction.commit();
    return saved;
}

DeleteOutcome deletePurchaseOrder(db::Connection& connection, qint64 recordNumber) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::PurchaseOrder);
    database::requireRight(connection, database::Right::DeletePurchaseOrder);
    const bool open = lockOrderForChange(connection, recordNumber) == OrderAccess::Open;
    if (open) {
        connection.execute(QStringLiteral("DELETE FROM tbInvPOHeader WHERE RecordNumber = ?"), {recordNumber});
        connection.execute(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ?"), {recordNumber});
        connection.execute(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {recordNumber});
    }
    transaction.commit();
    return open ? DeleteOutcome::Deleted : DeleteOutcome::Processed;
}

}  // namespace purchase_orders
