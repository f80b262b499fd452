/*
 * Applies a receiving report's effect to the purchase-order lines that its stored lines point at.
 * Both entry points read the report's stored lines summed per order line and grouped by order.
 * Each order's group is then handed to purchase_orders: postLines takes the delivered quantities,
 * and releaseLines takes only the sequence numbers.
 */
#include "receiving/OrderLineStates.h"

#include "platform/db/Connection.h"
#include "purchase_orders/OrderStates.h"

#include <map>
#include <vector>

namespace receiving {

namespace {

// The report's order lines, by order record number, with what was delivered of each.
std::map<int, std::vector<purchase_orders::LineReceipt>> deliveredOrderLines(db::Connection& connection,
                                                                              qint64 record) {
    // Several receiving lines against one order line are summed into one receipt, with a null
    // quantity counted as 0. Lines missing either order number are left out.
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT PORecordNumber, POSequenceNumber, SUM(COALESCE(Quantity, 0)) AS Units "
                       "FROM tbInvRRDetails WHERE RecordNumber = ? AND PORecordNumber IS NOT NULL "
                       "AND POSequenceNumber IS NOT NULL "
                       "GROUP BY PORecordNumber, POSequenceNumber "
                       "ORDER BY PORecordNumber, POSequenceNumber"),
        {record});
    // The map visits orders in ascending record number, and the sorted rows keep each order's
    // receipts in sequence order.
    std::map<int, std::vector<purchase_orders::LineReceipt>> orders;
    for (int row = 0; row < rows.recordCount(); ++row)
        orders[rows.valueAt(row, 0).toInt()].push_back(
            {rows.valueAt(row, 1).toInt(), db::field::decimal(rows.valueAt(row, 2))});
    return orders;
}

}  // namespace

void postOrderLines(db::Connection& connection, qint64 receivingRecordNumber) {
    for (const auto& [order, receipts] : deliveredOrderLines(connection, receivingRecordNumber))
        purchase_orders::postLines(connection, order, receipts);
}

void releaseOrderLines(db::Connection& connection, qint64 receivingRecordNumber) {
    for (const auto& [order, receipts] : deliveredOrderLines(connection, receivingRecordNumber)) {
        // Releasing needs only which order lines were held, so the delivered units are dropped.
        std::vector<int> sequences;
        for (const auto& receipt : receipts)
            sequences.push_back(receipt.sequenceNumber);
        purchase_orders::releaseLines(connection, order, sequences);
    }
}

}  // namespace receiving
