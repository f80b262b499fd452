#include "purchase_orders/OrderEntrySave.h"

#include "database/procedures/PickListEntry.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderLineColumns.h"
#include "shell/DataHelpers.h"
#include "shell/entry/NumberText.h"

namespace purchase_orders {

namespace {

double figure(const QString& text) { return shell::numberValue(text).toDouble(); }

QDateTime periodDate(const QString& text) {
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QDateTime dayOf(const QDate& date) { return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime(); }

int entryKey(const QString& entry) { return database::pickListKey(entry).toInt(); }

}  // namespace

SaveKind saveKindOf(int recordNumber, bool rePO, const QString& poNumberText) {
    if (rePO)
        return SaveKind::Reorder;
    if (recordNumber != 0)
        return SaveKind::Edited;
    return poNumberText == QLatin1String("New") ? SaveKind::NewMadeNumber : SaveKind::NewTypedNumber;
}

std::vector<PurchaseOrderLine> orderLines(int rows, const LineCell& cell) {
    std::vector<PurchaseOrderLine> lines;
    for (int row = 1; row < rows; ++row) {
        if (!takesPart(cell, row))
            continue;
        const auto text = [&](int column) { return cell(row, column); };
        PurchaseOrderLine line;
        line.ItemID = text(line::Code);
        line.Quantity = figure(text(line::Units));
        line.Packing = figure(text(line::Packing));
        line.DownTime = figure(text(line::DeliveryTime));
        line.MinStock = figure(text(line::MinStock));
        line.AvgCons = figure(text(line::AvgCons));
        line.OnHand = figure(text(line::OnHand));
        line.StartDate = periodDate(text(line::StartDate));
        line.EndDate = periodDate(text(line::EndDate));
        line.UnitCost = figure(text(line::Cost));
        const QString total = lineTotal(text(line::Units), text(line::Cost));
        line.TotalCost = figure(total);
        line.MinimumOrAverage = text(line::MinOrAvg) == line::kChosenMark;
        line.Free = figure(text(line::Free));
        line.RIVNumber = text(line::RIV).trimmed();
        line.UnitOfMeasureID = int(figure(text(line::UOMID)));
        line.RIVRecordNumber = int(figure(text(line::RIVRecord)));
        line.RIVSequenceNumber = int(figure(text(line::Sequence)));
        line.RIVItemID = text(line::OrigItemID).trimmed();
        line.Discount = figure(text(line::Discount));
        line.NetAmount = figure(lineNet(total, text(line::Discount)));
        line.WithVAT = text(line::VAT).trimmed();
        lines.push_back(line);
    }
    return lines;
}

PurchaseOrderHeader orderHeader(const HeaderEntry& entry, SaveKind kind, int recordNumber,
                                const std::vector<PurchaseOrderLine>& lines) {
    PurchaseOrderHeader header;
    header.RecordNumber = kind == SaveKind::Edited ? recordNumber : 0;
    header.PONumber = entry.PONumber.trimmed();
    header.SupplierID = entry.SupplierCode.trimmed();
    header.OrderDate = dayOf(entry.OrderDate);
    header.LocationID = entry.LocationID;
    header.Requisitioner = entry.Requisitioner.trimmed();
    header.RIVNumber = entry.RIVNumber.trimmed();
    header.RIVDate = dayOf(entry.RIVDate);
    inv::Decimal total;
    for (const PurchaseOrderLine& line : lines)
        total = (total + inv::Decimal::fromDouble(line.TotalCost)).roundedHalfAwayFromZero(4);
    header.TotalCost = total.toDouble();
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
    options.numberTyped = kind == SaveKind::NewTypedNumber;
    options.reorderOf = kind == SaveKind::Reorder ? old.RecordNumber : 0;
    try {
        db::Transaction transaction(connection);
        const SavedOrder saved = savePurchaseOrder(connection, order, options);
        shell::SaveUserLog(connection, saveAuditText(kind, saved.PONumber, old, false));
        transaction.commit();
        return saved;
    } catch (const inv::Error&) {
        // The failed save's own row, apart from the save that was rolled back.
        try {
            shell::SaveUserLog(connection, saveAuditText(kind, order.header.PONumber, old, true));
        } catch (const inv::Error&) {
        }
        throw;
    }
}

}  // namespace purchase_orders
