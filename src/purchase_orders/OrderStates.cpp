/*
 * Moves purchase-order lines and headers between their states in tbInvPODetails and tbInvPOHeader.
 * Every public function first requires an open transaction and then locks the order's header row
 * with an update that leaves its status as it was, so edits, deletes and receiving reports on one
 * order queue on that row. holdLines marks lines 'X', releaseLines returns them to 'B' or 'U', and
 * postLines adds the received quantities in one UPDATE ... FROM and then derives the header status
 * from the lines. A line or order in the wrong state throws inv::Error, so the caller's
 * transaction rolls back whole.
 */
#include "purchase_orders/OrderStates.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Statement.h"

#include <set>

namespace purchase_orders {

namespace {

// The source tag passed with every inv::Error thrown in this file.
const QString kSource = QStringLiteral("Purchase Order");

// The header updates below lock rows only for the length of a transaction, so each public function
// calls this before it touches any row.
void requireTransaction(const db::Connection& connection) {
    if (!connection.inTransaction())
        throw inv::Error(-1, kSource,
                         QStringLiteral("Order lines change only inside a transaction."));
}

// Locks the header of an order that is not complete; false when there is none such.
bool lockReceivableOrder(db::Connection& connection, qint64 recordNumber) {
    // The status is written back to itself, except that a null becomes 'U'. A complete ('P') or
    // missing header matches no row, so the count is 0.
    return connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = "
                                             "COALESCE(OrderStatus, 'U') WHERE RecordNumber = ? "
                                             "AND COALESCE(OrderStatus, 'U') IN ('U', 'B')"),
                              {recordNumber}) > 0;
}

QString lineFailure(qint64 recordNumber, int sequenceNumber, const QString& what) {
    return QStringLiteral("Line %1 of purchase order record %2 %3.")
        .arg(sequenceNumber)
        .arg(recordNumber)
        .arg(what);
}

}  // namespace

// The self-assignment takes the row lock whatever the status is. False means only that no header
// has this record number.
bool lockOrder(db::Connection& connection, qint64 recordNumber) {
    requireTransaction(connection);
    return connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = OrderStatus WHERE RecordNumber = ?"),
                              {recordNumber}) > 0;
}

// The lock is taken only on a header that is 'U' or null. When no row is updated, a count tells an
// existing but processed header ('B', 'P' or any other value) from a missing one. In that case the
// header is left unlocked.
OrderAccess lockOrderForChange(db::Connection& connection, qint64 recordNumber) {
    requireTransaction(connection);
    const int locked = connection.execute(
        QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = COALESCE(OrderStatus, 'U') "
                       "WHERE RecordNumber = ? AND COALESCE(OrderStatus, 'U') = 'U'"),
        {recordNumber});
    if (locked == 0) {
        const bool exists = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader "
                                                             "WHERE RecordNumber = ?"),
                                              {recordNumber})
                                .toInt() > 0;
        return exists ? OrderAccess::Processed : OrderAccess::Missing;
    }
    // Read after the lock: a receiving report that held lines before has committed by now.
    const int taken = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ? AND "
                       "(OrderStatus IN ('X', 'B', 'P') OR COALESCE(QuantityRecv, 0) <> 0)"),
        {recordNumber}).toInt();
    // Any held, back-ordered or posted line, or any nonzero QuantityRecv, makes the order
    // Processed even while its header still reads 'U'. For example, one line with QuantityRecv 0.5
    // gives a count of 1.
    return taken == 0 ? OrderAccess::Open : OrderAccess::Processed;
}

// Each sequence number is held with its own update. The first one that matches no row throws, and
// lines held before it are undone only by the caller's rollback. A sequence number listed twice
// throws on its second hold, because the line is already 'X'. An empty list only locks the header.
void holdLines(db::Connection& connection, qint64 recordNumber, const std::vector<int>& sequenceNumbers) {
    requireTransaction(connection);
    if (!lockReceivableOrder(connection, recordNumber))
        throw inv::Error(-1, kSource,
                         QStringLiteral("The purchase order of record %1 is complete or no longer "
                                        "on file.")
                             .arg(recordNumber));
    // Prepared once and run once per sequence number. A line taken over by a re-order (RePONumber
    // set) never matches.
    db::Statement hold(connection,
                       QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = ? "
                                      "AND SequenceNumber = ? AND COALESCE(OrderStatus, 'U') IN ('U', 'B') "
                                      "AND RePONumber IS NULL"));
    for (const int sequence : sequenceNumbers) {
        const int held = hold.execute({recordNumber, sequence});
        if (held == 0)
            throw inv::Error(-1, kSource,
                             lineFailure(recordNumber, sequence,
                                         QStringLiteral("is held by another receiving report, "
                                                        "received or re-ordered")));
    }
}

void releaseLines(db::Connection& connection, qint64 recordNumber, const std::vector<int>& sequenceNumbers) {
    requireTransaction(connection);
    // The result is not checked: for a complete or missing order the update below still runs and
    // matches only lines in 'X'.
    lockReceivableOrder(connection, recordNumber);
    // A held line with QuantityRecv 2 goes back to 'B', and one with 0 or null goes back to 'U'.
    db::Statement release(connection,
                          QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = CASE WHEN "
                                         "COALESCE(QuantityRecv, 0) > 0 THEN 'B' ELSE 'U' END "
                                         "WHERE RecordNumber = ? AND SequenceNumber = ? AND OrderStatus = 'X'"));
    for (const int sequence : sequenceNumbers)
        release.execute({recordNumber, sequence});
}

void postLines(db::Connection& connection, qint64 recordNumber, const std::vector<LineReceipt>& receipts) {
    requireTransaction(connection);
    if (!lockReceivableOrder(connection, recordNumber))
        throw inv::Error(-1, kSource,
                         QStringLiteral("The purchase order of record %1 is complete or no longer "
                                        "on file.")
                             .arg(recordNumber));
    // The receipts travel as one bound row set, which the update reads as table r.
    db::BoundRows received({{QStringLiteral("SequenceNumber"), db::JsonType::Integer},
                            {QStringLiteral("Quantity"), db::JsonType::Number}});
    for (const LineReceipt& receipt : receipts)
        received.add({receipt.sequenceNumber, QVariant::fromValue(receipt.quantity)});
    // The line's new received total, rounded to 5 places. With Quantity 10 and QuantityRecv 4, a
    // receipt of 6 gives 10, so BackOrder is 0 and the line is 'P'. A receipt of 3 gives 7, so
    // BackOrder is 3 and the line is 'B'.
    const QString units = QStringLiteral("ROUND(COALESCE(tbInvPODetails.QuantityRecv, 0) + r.Quantity, 5)");
    // Only lines in 'X' are updated. RETURNING gives the sequence number of each line it changed.
    const db::Recordset posted = connection.open(
        QStringLiteral("UPDATE tbInvPODetails SET QuantityRecv = %1, "
                       "BackOrder = CASE WHEN %1 >= COALESCE(tbInvPODetails.Quantity, 0) THEN 0 "
                       "ELSE ROUND(COALESCE(tbInvPODetails.Quantity, 0) - %1, 5) END, "
                       "OrderStatus = CASE WHEN %1 >= COALESCE(tbInvPODetails.Quantity, 0) THEN 'P' ELSE 'B' END "
                       "FROM %2 WHERE tbInvPODetails.RecordNumber = ? "
                       "AND tbInvPODetails.SequenceNumber = r.SequenceNumber AND tbInvPODetails.OrderStatus = 'X' "
                       "RETURNING tbInvPODetails.SequenceNumber")
            .arg(units, received.table(connection.dialect(), QStringLiteral("r"))),
        {received.value(), recordNumber});
    // Each receipt takes a line of its own, once.
    std::multiset<int> held;
    for (int row = 0; row < posted.recordCount(); ++row)
        held.insert(posted.valueAt(row, 0).toInt());
    // Each receipt uses up one returned sequence number. A receipt for a line that was not held,
    // or one more receipt than the line was returned for, throws.
    for (const LineReceipt& receipt : receipts) {
        const auto line = held.find(receipt.sequenceNumber);
        if (line == held.end())
            throw inv::Error(-1, kSource,
                             lineFailure(recordNumber, receipt.sequenceNumber,
                                         QStringLiteral("is not held by a receiving report")));
        held.erase(line);
    }
    // The header becomes 'P' when no line is other than 'P' (an order with no lines counts as
    // complete). Otherwise it becomes 'B' when any line has received units, and 'U' when none has.
    // All three placeholders take the same record number.
    connection.execute(
        QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = CASE "
                       "WHEN NOT EXISTS (SELECT 1 FROM tbInvPODetails D WHERE D.RecordNumber = ? "
                       "AND COALESCE(D.OrderStatus, 'U') <> 'P') THEN 'P' "
                       "WHEN EXISTS (SELECT 1 FROM tbInvPODetails D WHERE D.RecordNumber = ? "
                       "AND COALESCE(D.QuantityRecv, 0) > 0) THEN 'B' ELSE 'U' END "
                       "WHERE RecordNumber = ?"),
        {recordNumber, recordNumber, recordNumber});
}

}  // namespace purchase_orders
