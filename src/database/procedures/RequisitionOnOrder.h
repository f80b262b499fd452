#pragma once

#include "platform/db/Dialect.h"

#include <QString>

namespace database {

// What a requisition line D has on order: the quantities of the order lines that name it
// (RIVRecordNumber, RIVSequenceNumber). Requisition and order lines count the same unit, the
// item's own. The one SQL form of a requisition's state, for the order side and the
// requisitions alike.
inline QString requisitionLineOnOrder() {
    return db::Dialect::roundedToScale(QStringLiteral(
        "(SELECT COALESCE(SUM(P.Quantity), 0) FROM tbInvPODetails P "
        "WHERE P.RIVRecordNumber = D.RecordNumber AND P.RIVSequenceNumber = D.SequenceNumber)"));
}

// Line D still waits for (more of) an order.
inline QString requisitionLinePending() {
    return requisitionLineOnOrder() + QStringLiteral(" < COALESCE(D.Qty, 0)");
}

}  // namespace database
