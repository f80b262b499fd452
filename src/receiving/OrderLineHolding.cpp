/*
 * Takes the purchase-order locks and line holds that a receiving report's save needs.
 * lockOrdersOfSave gathers every order involved: those the lines name, the report's own order, and
 * those the stored lines already hold. It locks them in ascending record-number order and refuses
 * the save when a named order, or the report's own order as first saved, is gone. holdOrderLines
 * then works in two passes over the lines. The first holds the order lines the lines name when the
 * item still matches. The second gives each line without one the first free order line of its
 * item, and reports the first over-receipt the user has not agreed to.
 */
#include "receiving/OrderLineHolding.h"

#include "database/documents/DocumentHeader.h"
#include "database/procedures/ReceivingProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderStates.h"

#include <algorithm>
#include <set>

namespace receiving {

namespace {

// Used to check that the report's order is still the document with the same first save stamp.
const QString kOrderTable = QStringLiteral("tbInvPOHeader");

// A line counts only when it is not removed and has an item code, and every loop here skips the
// rest.
bool holds(const ReceivingLine& line) { return !line.removed && !line.isEmpty(); }

// The orders the lines were taken from, by record number.
std::set<qint64> namedOrders(const std::vector<ReceivingLine>& lines) {
    // The set drops repeats when several lines share an order, and a record number of 0 means no
    // order.
    std::set<qint64> orders;
    for (const ReceivingLine& line : lines)
        if (holds(line) && line.poRecordNumber > 0)
            orders.insert(line.poRecordNumber);
    return orders;
}

}  // namespace

void lockOrdersOfSave(db::Connection& connection, qint64 recordNumber, const database::DocumentKey& reportOrder,
                      const QString& poNumber, const std::vector<ReceivingLine>& lines) {
    const std::set<qint64> named = namedOrders(lines);
    std::set<qint64> orders = named;
    if (reportOrder.recordNumber > 0)
        orders.insert(reportOrder.recordNumber);
    // The orders the report's stored lines already hold are locked too, since the save gives those
    // lines back.
    const db::Recordset held = connection.open(
        QStringLiteral("SELECT DISTINCT PORecordNumber FROM tbInvRRDetails WHERE RecordNumber = ? "
                       "AND PORecordNumber IS NOT NULL"),
        {recordNumber});
    for (int row = 0; row < held.recordCount(); ++row)
        orders.insert(held.valueAt(row, 0).toLongLong());
    const auto refuse = [&] {
        throw inv::Error(-1, QStringLiteral("Receiving Report"),
                         QStringLiteral("P.O. # %1 has been deleted meanwhile: nothing can be received against it.")
                             .arg(poNumber.trimmed()));
    };
    // A std::set iterates in ascending order, which fixes the lock order. A failed lock refuses
    // the save only for an order some line names, so an order reached only through stored lines or
    // the report header is passed over.
    for (const qint64 order : orders)
        if (!purchase_orders::lockOrder(connection, order) && named.contains(order))
            refuse();
    // Under the lock, the report's order as the window found it: another under its record
    // number is none of it.
    if (reportOrder.firstSaveStamp && !database::documentOnFile(connection, kOrderTable, reportOrder))
        refuse();
}

std::optional<DueChange> holdOrderLines(db::Connection& connection, qint64 reportOrder,
                                        std::vector<ReceivingLine>& lines, const std::vector<DueChange>& agreed) {
    // A line's own order, else the report's, for example poRecordNumber 0 with reportOrder 57
    // gives 57.
    const auto orderOf = [reportOrder](const ReceivingLine& line) {
        return line.poRecordNumber > 0 ? line.poRecordNumber : reportOrder;
    };
    // Lines that name their order line first, so that a line found by its item never takes one
    // that another line names. A named line holding another line of its item is asked about too.
    std::optional<DueChange> dueChange;
    std::set<std::size_t> named;
    // Holds one order line, then reads what it still owes under that hold. The first line found
    // over-receiving whose exact index and figure are not in agreed is recorded. For example,
    // quantity 10 against stillDue 8 with no agreement gives DueChange{i, 8}. An agreement made
    // against 9 does not match, so the user is asked again.
    const auto holdAndAsk = [&](std::size_t i) {
        ReceivingLine& line = lines[i];
        purchase_orders::holdLines(connection, int(line.poRecordNumber), {int(line.sequenceNumber)});
        const DueChange over{int(i), database::orderLineStillDue(connection, line.poRecordNumber, line.sequenceNumber)};
        if (!dueChange && line.quantity > over.stillDue && std::ranges::find(agreed, over) == agreed.end())
            dueChange = over;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ReceivingLine& line = lines[i];
        // The first pass takes only lines that name an order line and have an order to look it up
        // in.
        if (!holds(line) || line.sequenceNumber <= 0 || orderOf(line) <= 0)
            continue;
        // The index is kept even when the item no longer matches, so the second pass still asks
        // about the order line it finds.
        named.insert(i);
        const QString item = connection
                                 .scalar(QStringLiteral("SELECT ItemID FROM tbInvPODetails "
                                                        "WHERE RecordNumber = ? AND SequenceNumber = ?"),
                                         {orderOf(line), line.sequenceNumber})
                                 .toString();
        // A missing order line reads as an empty item and is treated like a changed item.
        if (item.trimmed() != line.itemID.trimmed()) {
            line.sequenceNumber = 0;  // the line's item changed since it was taken from the order
            continue;
        }
        // The resolved order is written into the line so the save stores it.
        line.poRecordNumber = orderOf(line);
        holdAndAsk(i);
    }
    // The second pass covers lines without an order line, including those the first pass reset to
    // sequence 0.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ReceivingLine& line = lines[i];
        if (!holds(line) || line.sequenceNumber > 0 || orderOf(line) <= 0)
            continue;
        // Picks the lowest sequence line of the item whose line and header statuses are 'U' or 'B'
        // (null read as 'U') and that has no RePONumber.
        const QVariant free = connection.scalar(
            QStringLiteral("SELECT D.SequenceNumber FROM tbInvPODetails D "
                           "INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
                           "WHERE D.RecordNumber = ? AND D.ItemID = ? "
                           "AND COALESCE(D.OrderStatus, 'U') IN ('U', 'B') AND D.RePONumber IS NULL "
                           "AND COALESCE(H.OrderStatus, 'U') IN ('U', 'B') "
                           "ORDER BY D.SequenceNumber LIMIT 1"),
            {orderOf(line), line.itemID.trimmed()});
        // With no free line, the line keeps sequence 0 and is saved without an order line.
        if (free.isNull())
            continue;
        line.poRecordNumber = orderOf(line);
        line.sequenceNumber = free.toLongLong();
        // Only a line that named an order line is asked about over-receiving; a line matched by
        // item alone is just held.
        if (named.count(i))
            holdAndAsk(i);
        else
            purchase_orders::holdLines(connection, int(line.poRecordNumber), {int(line.sequenceNumber)});
    }
    return dueChange;
}

}  // namespace receiving
