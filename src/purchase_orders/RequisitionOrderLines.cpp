/*
 * Moves lines between the order and the picker's ForOrder entries. The order's item lines are
 * handed to the picker, and picked entries are matched back to existing lines. A picked entry then
 * becomes a new line, overwrites a matching line, or is merged with the item's filled figures.
 * Units and packing follow the picked entry. The total is recomputed with lineTotal whenever a
 * line's units or cost change.
 */
#include "purchase_orders/RequisitionOrderLines.h"

#include "business/clsForOrderCollection.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "shell/entry/NumberText.h"

namespace purchase_orders {

void handOrderLinesToPicker(const std::vector<OrderLine>& lines, const QDateTime& now,
                            business::clsForOrderCollection& handOver) {
    handOver.Clear();
    for (const OrderLine& line : lines) {
        if (line.itemID.isEmpty())
            continue;
        // Only item, account code, packing, units, requisition record and original item are
        // carried; cost, percent and sequence go as zero.
        handOver.Add(QString(), QString(), line.glCode, line.itemID, now, now, line.packing, 0, 0, 0, 0, 0, line.units,
                     0, 0, QString(), int(line.rivRecord), line.origItemID, QString(), 0, 0);
    }
}

// Scans in order and returns the first match, so a later duplicate of the same item is never
// found.
int lineHoldingEntry(const std::vector<OrderLine>& lines, const business::ForOrder& entry, bool bySequence) {
    for (std::size_t row = 0; row < lines.size(); ++row)
        if (lines[row].itemID == entry.ItemID && (!bySequence || lines[row].sequence == entry.SequenceNumber))
            return int(row);
    return -1;
}

OrderLine pickedLine(const business::ForOrder& entry, const QString& rivNumber,
                     const database::DocumentKey& requisition) {
    OrderLine line;
    line.added = true;
    line.rivNumber = rivNumber;
    line.rivRecord = requisition.recordNumber;
    line.rivFirstSaveStamp = requisition.firstSaveStamp;
    line.origItemID = entry.OrigItemID;
    line.itemID = entry.ItemID;
    line.units = entry.ForOrderQuantity;
    line.packing = entry.Packing;
    line.cost = shell::numberValue(entry.UnitCost).roundedHalfAwayFromZero(4);
    line.sequence = entry.SequenceNumber;
    line.rivQty = entry.RIVQty;
    return line;
}

void repickLine(OrderLine& line, const business::ForOrder& entry, const QString& rivNumber,
                const database::DocumentKey& requisition) {
    line.packing = entry.Packing;
    line.units = entry.ForOrderQuantity;
    // Units changed, so the total is recomputed at the line's own cost, which is kept here.
    line.total = lineTotal(line.units, line.cost);
    line.rivNumber = rivNumber;
    line.rivRecord = requisition.recordNumber;
    line.rivFirstSaveStamp = requisition.firstSaveStamp;
    line.origItemID = entry.OrigItemID;
    line.sequence = entry.SequenceNumber;
    line.rivQty = entry.RIVQty;
}

// filled is taken by value and returned changed, so the caller's copy of the item figures is left
// as it was.
OrderLine pickedLineWithItem(const OrderLine& picked, OrderLine filled) {
    filled.packing = picked.packing;
    filled.cost = picked.cost;
    filled.total = lineTotal(filled.units, filled.cost);
    return filled;
}

}  // namespace purchase_orders
