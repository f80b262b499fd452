#pragma once

#include "database/documents/DocumentHeader.h"
#include "receiving/ReceivingLine.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace receiving {

// Which purchase-order lines an open receiving report holds ('X', purchase_orders/OrderStates.h).
// A receiving line records the order line it holds in its PORecordNumber and POSequenceNumber,
// so that a save can give back exactly what the report held before (releaseOrderLines,
// OrderLineStates.h) and then take what it has now. Runs inside the save's transaction.

// Locks, in the order of their record numbers, every order that the save of the report of
// recordNumber gives lines back to or may hold lines of: those its stored lines hold, those its
// lines name, and the report's own (reportOrder, by its first save where the window found it). Taken before the save gives back or holds a
// line, so that two saves trading lines between two orders take them in one order (the lock
// order of document saves: database/ledger/MovementPosting.h). An order a line names that is no
// longer on file, or the report's own deleted since the window found it (whoever holds its
// record number now), refuses the save (named as the report's P.O. # poNumber).
void lockOrdersOfSave(db::Connection& connection, qint64 recordNumber, const database::DocumentKey& reportOrder,
                      const QString& poNumber, const std::vector<ReceivingLine>& lines);

// A line taken from an order line that owes less than the line receives, by the figure read
// under the save's hold (stillDue): the user answers the question of over-receiving at every
// save, whatever the line was committed against, and only a Yes against that very figure lets
// the save receive the line over.
struct DueChange {
    int line = 0;  // its index in the lines
    inv::Decimal stillDue;
    bool operator==(const DueChange&) const = default;
};

// Holds an order line for each line that is not removed and writes it into the line: the order
// line the line names, when that line is of the same item; otherwise the first line of the
// item on the order that is free to be held (a line of an item the order does not hold, or
// holds no more, holds nothing). The order is the line's own, else the report's (reportOrder).
// A named order line that cannot be held (received, or held by another report) fails. The
// orders are locked already (lockOrdersOfSave).
// Returns the first named line that receives more than its order line owes (see DueChange),
// the line its named one left the order for among them, unless the user agreed to it (agreed);
// the holds keep that figure as it is until the caller's transaction ends.
std::optional<DueChange> holdOrderLines(db::Connection& connection, qint64 reportOrder,
                                        std::vector<ReceivingLine>& lines, const std::vector<DueChange>& agreed);

}  // namespace receiving
