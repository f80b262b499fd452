#pragma once

#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineFill.h"

#include <QDateTime>
#include <QString>

namespace business {
class clsForOrderCollection;
struct ForOrder;
}  // namespace business

namespace purchase_orders {

// How lines of requisitions, picked in the requisition picker, become lines of the order's grid
// (columns of OrderLineColumns.h).

// The order's lines with an item, handed to the picker so that it shows what the order holds:
// item, units, packing, account code and the requisition they came from.
void handOrderLinesToPicker(int rows, const LineCell& cell, const QDateTime& now,
                            business::clsForOrderCollection& handOver);

// The first line that holds the picked item already; with bySequence (where one item may stand
// on several lines) the item for the same requisition line. 0 when none.
int lineHoldingEntry(int rows, const LineCell& cell, const business::ForOrder& entry, bool bySequence);

// A new line for a picked requisition line: added in the window ("+"), the requisition's number
// and record, the item asked for, the item, units, packing, cost of one unit (four decimals)
// and the requisition line it is ordered for.
LineCells pickedLineCells(const business::ForOrder& entry, const QString& rivNumber, int rivRecord);

// A picked item that a line holds already: the line's units and packing become the picked ones
// (not added to) and its total follows; the line is then ordered for the picked requisition line.
LineCells repickedLineCells(const business::ForOrder& entry, const QString& cost, const QString& rivNumber,
                            int rivRecord);

// The figures of a found item that a picked line takes: the item's cells (itemLineCells) less its
// packing and cost, which stay as picked, and the line's total of its units at that cost.
LineCells pickedItemCells(LineCells itemCells, const QString& units, const QString& cost);

}  // namespace purchase_orders
