#pragma once

#include "purchase_orders/OrderLine.h"
#include "purchase_orders/PurchaseOrder.h"
#include "purchase_orders/PurchaseOrderStore.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace purchase_orders {

// The entry window's save of an order, without the window: what is saved from the boxes and
// the typed lines, and the save itself with its audit row.

// New with a number the database makes, new with the number typed in (site setting
// isPOEntered), an unprocessed order edited, or a new order re-ordering another's back orders.
enum class SaveKind { NewMadeNumber, NewTypedNumber, Edited, Reorder };

// The kind of save of the window's order: recordNumber 0 is a new order, whose PO number box
// reads "New" unless the user typed a number; with rePO recordNumber is the old order.
SaveKind saveKindOf(qint64 recordNumber, bool rePO, const QString& poNumberText);

// The header as the entry window's boxes hold it.
struct HeaderEntry {
    QString PONumber;
    QString SupplierCode;
    QDate OrderDate;
    QString LocationID;
    QString Requisitioner;
    QString RIVNumber;
    QDate RIVDate;
    QString Remarks;
    QString TermsEntry;        // a terms list entry, its TermsID last
    QDate CancelDate;
    QString Footer;
    bool VAT = false;
    bool Accredited = false;
    bool Delivered = false;
    QString ProcurementEntry;  // a procurement list entry, its ProcurementID last
    QString CurrencyEntry;     // a currency list entry, its CurrencyID last
    QString Discount;          // the "% discount" box
    bool EP = false;
    QString InvoiceNumber;
};

// The lines saved with the order (OrderLine::isSaved), in their order. A line's total is its units times its
// cost and its net that total less its discount, computed again, so that what is saved always
// agrees with itself.
std::vector<PurchaseOrderLine> orderLines(const std::vector<OrderLine>& lines);

// The header to save: codes and numbers trimmed, an apostrophe of the remarks kept as a
// backquote, the keys of the lists' entries, the header discount as a whole percent and the
// order's total over its lines. An edited order keeps its record number.
PurchaseOrderHeader orderHeader(const HeaderEntry& entry, SaveKind kind, qint64 recordNumber,
                                const std::vector<PurchaseOrderLine>& lines);

// The order a re-order takes the back orders of.
struct ReorderOf {
    qint64 RecordNumber = 0;
    QString PONumber;
};

// The audit text of a save ("Save New PO# = ", "Save Edited PO# = " or "Save Re-Order PO# = "
// and the number, a re-order followed by " of PO# = " and the old number), with " failed"
// after it for a save that failed.
QString saveAuditText(SaveKind kind, const QString& poNumber, const ReorderOf& old, bool failed);

// Saves the order (PurchaseOrderStore) and its audit row in one transaction and returns its
// numbers once committed. A failure changes nothing, writes the failed save's audit row and
// throws inv::Error.
SavedOrder saveOrderEntry(db::Connection& connection, SaveKind kind, const PurchaseOrder& order,
                          const ReorderOf& old, const QString& employeeCode);

}  // namespace purchase_orders
