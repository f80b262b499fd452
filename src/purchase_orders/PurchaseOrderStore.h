#pragma once

#include "purchase_orders/PurchaseOrder.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace purchase_orders {

// Reading, saving and deleting whole purchase orders. Each save and delete is one transaction
// on the given connection (joining the caller's when there is one).

// The order of that record number with its lines and free goods; nothing when there is none.
std::optional<PurchaseOrder> loadPurchaseOrder(db::Connection& connection, qint64 recordNumber);

struct SaveOptions {
    QString employeeCode;      // who entered a new order
    bool numberTyped = false;  // a new order keeps the PO number typed in its header (the site
                               // setting isPOEntered); otherwise the database makes one
    qint64 reorderOf = 0;      // a new order that takes over the back orders of this record
};

struct SavedOrder {
    qint64 RecordNumber = 0;
    QString PONumber;
    database::SaveStamp saveStamp{};
};

// Writes the order: a new one (header RecordNumber 0) gets its record number and PO number; an
// edited one, still unprocessed and not saved elsewhere since it was read (DocumentHeader.h,
// stampSave), has its header rewritten and its lines and free goods replaced. A re-order links the old order's back-ordered lines of the same items to itself.
// A line taken from a requisition must find its requisition line as it took it, unless the
// order (or the order it re-orders) holds it already (RequisitionLineHold.h).
// Header, lines, links and free goods are one transaction: any failure (a typed number already
// used, an order processed meanwhile, a requisition line changed meanwhile, a database error)
// throws inv::Error and changes nothing.
// The numbers come back only after the commit.
SavedOrder savePurchaseOrder(db::Connection& connection, const PurchaseOrder& order,
                             const SaveOptions& options);

enum class DeleteOutcome { Deleted, Processed, Missing };

// Deletes an order with its lines and free goods, only while it may still be changed (see
// OrderStates.h); an order received against or held by a receiving report is not deleted
// (Processed), nor one no longer on file (Missing), and nothing changes.
DeleteOutcome deletePurchaseOrder(db::Connection& connection, const database::DocumentKey& order);

}  // namespace purchase_orders
