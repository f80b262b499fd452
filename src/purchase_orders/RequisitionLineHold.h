#pragma once

#include "purchase_orders/PurchaseOrder.h"

#include <vector>

namespace db {
class Connection;
}

namespace purchase_orders {

// Holds the requisitions that the order's lines come from until the order commits (their
// headers, in one order of their record numbers), so that a requisition saved meanwhile waits
// and then sees these lines. A requisition that a line took in the picker is held by its first
// save too: deleted since, whoever holds its record number now, the order is refused naming it.
// Under that hold every line that the order takes anew or changes
// must find its requisition line as it took it: still there, asking for the item the line took
// it for (or a generic that item is a brand of), and for no less than it asked then. Otherwise
// inv::Error names the requisition and the line. A line that one of the stored orders `holders`
// (the order itself, the order it re-orders) holds already for the same requisition line and
// items is left as it is, whatever became of that requisition line. Inside the save's
// transaction, before the stored lines are replaced.
void holdRequisitionLines(db::Connection& connection, const PurchaseOrder& order,
                          const std::vector<qint64>& holders);

}  // namespace purchase_orders
