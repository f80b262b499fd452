#include "receiving/OrderLineHolding.h"

#include "platform/db/Connection.h"
#include "purchase_orders/OrderStates.h"

namespace receiving {

void holdOrderLines(db::Connection& connection, qint64 reportOrder, std::vector<ReceivingLine>& lines) {
    const auto orderOf = [reportOrder](const ReceivingLine& line) {
        return line.poRecordNumber > 0 ? line.poRecordNumber : reportOrder;
    };
    const auto holds = [](const ReceivingLine& line) { return !line.removed && !line.isEmpty(); };

    // Lines that name their order line first, so that a line found by its item never takes one
    // that another line names.
    for (ReceivingLine& line : lines) {
        if (!holds(line) || line.sequenceNumber <= 0 || orderOf(line) <= 0)
            continue;
        const QString item = connection
                                 .scalar(QStringLiteral("SELECT ItemID FROM tbInvPODetails "
                                                        "WHERE RecordNumber = ? AND SequenceNumber = ?"),
                                         {orderOf(line), line.sequenceNumber})
                                 .toString();
        if (item.trimmed() != line.itemID.trimmed()) {
            line.sequenceNumber = 0;  // the line's item changed since it was taken from the order
            continue;
        }
        line.poRecordNumber = orderOf(line);
        purchase_orders::holdLines(connection, int(line.poRecordNumber), {int(line.sequenceNumber)});
    }
    for (ReceivingLine& line : lines) {
        if (!holds(line) || line.sequenceNumber > 0 || orderOf(line) <= 0)
            continue;
        const QVariant free = connection.scalar(
            QStringLiteral("SELECT D.SequenceNumber FROM tbInvPODetails D "
                           "INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
                           "WHERE D.RecordNumber = ? AND D.ItemID = ? "
                           "AND COALESCE(D.OrderStatus, 'U') IN ('U', 'B') AND D.RePONumber IS NULL "
                           "AND COALESCE(H.OrderStatus, 'U') IN ('U', 'B') "
                           "ORDER BY D.SequenceNumber LIMIT 1"),
            {orderOf(line), line.itemID.trimmed()});
        if (free.isNull())
            continue;
        line.poRecordNumber = orderOf(line);
        line.sequenceNumber = free.toLongLong();
        purchase_orders::holdLines(connection, int(line.poRecordNumber), {int(line.sequenceNumber)});
    }
}

}  // namespace receiving
