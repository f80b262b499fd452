#pragma once

#include "database/documents/DocumentHeader.h"
#include "purchase_orders/OrderLine.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace business {
class clsForOrderCollection;
struct ForOrder;
}  // namespace business

namespace purchase_orders {

// How lines of requisitions, picked in the requisition picker, become lines of the order.

// The order's lines with an item, handed to the picker so that it shows what the order holds:
// item, units, packing, account code and the requisition they came from.
void handOrderLinesToPicker(const std::vector<OrderLine>& lines, const QDateTime& now,
                            business::clsForOrderCollection& handOver);

// The first line that holds the picked item already; with bySequence (where one item may stand
// on several lines) the item for the same requisition line. -1 when none.
int lineHoldingEntry(const std::vector<OrderLine>& lines, const business::ForOrder& entry, bool bySequence);

// A new line for a picked requisition line: added in the window ("+"), the requisition's number
// and record, the item asked for, the item, units, packing, cost of one unit (four decimals)
// and the requisition line it is ordered for, with what that line asked for.
OrderLine pickedLine(const business::ForOrder& entry, const QString& rivNumber,
                     const database::DocumentKey& requisition);

// A picked item that a line holds already: the line's units and packing become the picked ones
// (not added to) and its total follows at its cost; the line is then ordered for the picked
// requisition line.
void repickLine(OrderLine& line, const business::ForOrder& entry, const QString& rivNumber,
                const database::DocumentKey& requisition);

// A picked line once its item is found: the item's figures (filled), except the packing and the
// cost, which stay as picked, and the total of the line's units at that cost.
OrderLine pickedLineWithItem(const OrderLine& picked, OrderLine filled);

}  // namespace purchase_orders
