/*
 * Turns the entry window's header and lines into a PurchaseOrderHeader and saved lines, then saves
 * them with an audit row. saveKindOf picks the kind from the record number, the reorder flag and
 * the PO text. orderLines comes before orderHeader, whose total is summed from the lines it is
 * given, and saveOrderEntry saves inside one transaction.
 */
#include "purchase_orders/OrderEntrySave.h"

#include "database/procedures/PickListEntry.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "shell/DataHelpers.h"

namespace purchase_orders {

namespace {

// An invalid date becomes a null QDateTime, and a valid one its midnight.
QDateTime dayOf(const QDate& date) { return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime(); }

// QString::toInt yields 0 when the key is not a number.
int entryKey(const QString& entry) { return database::pickListKey(entry).toInt(); }

}  // namespace

// Reorder wins over everything, then any stored record: record 57 without rePO is Edited; record 0
// with "New" is NewMadeNumber, and with any other text NewTypedNumber.
SaveKind saveKindOf(qint64 recordNumber, bool rePO, const QString& poNumberText) {
    if (rePO)
        return SaveKind::Reorder;
    if (recordNumber != 0)
        return SaveKind::Edited;
    return poNumberText == QLatin1String("New") ? SaveKind::NewMadeNumber : SaveKind::NewTypedNumber;
}

std::vector<PurchaseOrderLine> orderLines(const std::vector<OrderLine>& lines) {
    std::vector<PurchaseOrderLine> saved;
    for (const OrderLine& l : lines) {
        if (!l.isSaved())
            continue;
        PurchaseOrderLine line;
        line.ItemID = l.itemID;
        line.Quantity = l.units;
        line.Packing = l.packing;
        line.DownTime = l.deliveryTime;
        line.MinStock = l.minStock;
        line.AvgCons = l.avgCons;
        line.OnHand = l.onHand;
        line.StartDate = dayOf(l.startDate);
        line.EndDate = dayOf(l.endDate);
        line.UnitCost = l.cost;
        // Totals are recomputed from units and cost rather than taken from the line, and the net
        // amount follows from that total.
        line.TotalCost = lineTotal(l.units, l.cost);
        line.MinimumOrAverage = l.minOrAvg;
        line.Free = l.free;
        line.RIVNumber = l.rivNumber.trimmed();
        line.UnitOfMeasureID = l.uomID;
        line.RIVRecordNumber = l.rivRecord;
        line.RIVSequenceNumber = l.sequence;
        line.RIVFirstSaveStamp = l.rivFirstSaveStamp;
        line.RIVItemID = l.origItemID.trimmed();
        line.RIVQuantity = l.rivQty;
        line.Discount = l.discount;
        line.NetAmount = lineNet(line.TotalCost, l.discount);
        line.WithVAT = l.withVAT.trimmed();
        saved.push_back(line);
    }
    return saved;
}

PurchaseOrderHeader orderHeader(const HeaderEntry& entry, SaveKind kind, qint64 recordNumber,
                                const std::vector<PurchaseOrderLine>& lines) {
    PurchaseOrderHeader header;
    // Only an edited order keeps its record number; new orders and reorders go out with 0.
    header.RecordNumber = kind == SaveKind::Edited ? recordNumber : 0;
    header.PONumber = entry.PONumber.trimmed();
    header.SupplierID = entry.SupplierCode.trimmed();
    header.OrderDate = dayOf(entry.OrderDate);
    header.LocationID = entry.LocationID;
    header.Requisitioner = entry.Requisitioner.trimmed();
    header.RIVNumber = entry.RIVNumber.trimmed();
    header.RIVDate = dayOf(entry.RIVDate);
    for (const PurchaseOrderLine& line : lines)
        header.TotalCost = (header.TotalCost + line.TotalCost).roundedHalfAwayFromZero(4);
    header.Remarks = QString(entry.Remarks).replace(QLatin1Char('\''), QLatin1Char('`')).trimmed();
    header.TermsID = entryKey(entry.TermsEntry);
    header.CancelDate = dayOf(entry.CancelDate);
    header.Footer = entry.Footer;
    header.isVat = entry.VAT;
    header.isAccredited = entry.Accredited;
    header.isDelivered = entry.Delivered;
    header.ProcurementID = entryKey(entry.ProcurementEntry);
    header.CurrencyID = entryKey(entry.CurrencyEntry);
    header.Discount = headerDiscountPercent(entry.Discount);
    header.isEP = entry.EP;
    header.InvoiceNumber = entry.InvoiceNumber.trimmed();
    return header;
}

// Both new kinds log alike; a reorder also names the old number, as in "Save Re-Order PO# = 12 of
// PO# = 9 failed".
QString saveAuditText(SaveKind kind, const QString& poNumber, const ReorderOf& old, bool failed) {
    QString text;
    switch (kind) {
    case SaveKind::NewMadeNumber:
    case SaveKind::NewTypedNumber:
        text = QStringLiteral("Save New PO# = ") + poNumber;
        break;
    case SaveKind::Edited:
        text = QStringLiteral("Save Edited PO# = ") + poNumber;
        break;
    case SaveKind::Reorder:
        text = QStringLiteral("Save Re-Order PO# = ") + poNumber + QStringLiteral(" of PO# = ") + old.PONumber;
        break;
    }
    return failed ? text + QStringLiteral(" failed") : text;
}

SavedOrder saveOrderEntry(db::Connection& connection, SaveKind kind, const PurchaseOrder& order,
                          const ReorderOf& old, const QString& employeeCode) {
    SaveOptions options;
    options.employeeCode = employeeCode.trimmed();
    // Only a typed number is passed as typed, and only a reorder carries the old record number.
    options.numberTyped = kind == SaveKind::NewTypedNumber;
    options.reorderOf = kind == SaveKind::Reorder ? old.RecordNumber : 0;
    try {
        db::Transaction transaction(connection);
        const SavedOrder saved = savePurchaseOrder(connection, order, options);
        // The audit row is written inside the same transaction, so it commits only with the save,
        // and it names the number as saved.
        shell::SaveUserLog(connection, saveAuditText(kind, saved.PONumber, old, false));
        transaction.commit();
        return saved;
    } catch (const inv::Error&) {
        // The failed save's own row, apart from the save that was rolled back.
        try {
            // The failure row uses the header's number, since no saved number exists; an error
            // while logging it is dropped so that the save's own error is rethrown.
            shell::SaveUserLog(connection, saveAuditText(kind, order.header.PONumber, old, true));
        } catch (const inv::Error&) {
        }
        throw;
    }
}

}  // namespace purchase_orders
