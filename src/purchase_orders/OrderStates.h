#pragma once

#include "platform/core/Decimal.h"

#include <vector>

namespace db {
class Connection;
}

namespace purchase_orders {

// The states of an order and of its lines, kept here for the order side and for receiving.
//
// Line (tbInvPODetails.OrderStatus), quantities in the item's own unit, the one a receiving line
// delivers unchanged:
//   'U' (or null)  open: nothing received, free to be held by a receiving report;
//   'X'            held by an open (unposted) receiving report;
//   'B'            back-ordered: part received (QuantityRecv > 0), BackOrder = Quantity less
//                  QuantityRecv still owed; may be held again for the rest, until a re-order
//                  takes it over (RePONumber = the re-order's record number);
//   'P'            received in full and posted (QuantityRecv >= Quantity, BackOrder 0).
//
//   holdLines     'U'/'B' (not taken over by a re-order) -> 'X'   saving a receiving report
//   releaseLines  'X' -> 'B' when part was received, else 'U'     deleting it, or dropping a line
//   postLines     'X' -> 'P' or 'B', QuantityRecv and BackOrder  posting it
//
// Header (tbInvPOHeader.OrderStatus), derived from the lines after each posting:
//   'U' (or null) unprocessed: no line received; 'P' complete: every line 'P';
//   'B' with back order: some received, some still owed.
//
// An order may be edited or deleted only while it is unprocessed and none of its lines is held,
// received or back-ordered. Every change first locks the header row (lockOrder), so an edit, a
// delete and a receiving report on the same order take their turns; each function runs inside
// the caller's transaction and throws inv::Error when it finds the order or a line not in the
// state it needs, so that the caller's transaction rolls back whole.

enum class OrderAccess { Open, Processed, Missing };

// Locks the order's header, whatever its state; false when it is no longer on file.
bool lockOrder(db::Connection& connection, qint64 recordNumber);

// Locks the order's header and tells whether it may still be edited or deleted.
OrderAccess lockOrderForChange(db::Connection& connection, qint64 recordNumber);

void holdLines(db::Connection& connection, qint64 recordNumber, const std::vector<int>& sequenceNumbers);
// Lines that are not held are left as they are.
void releaseLines(db::Connection& connection, qint64 recordNumber, const std::vector<int>& sequenceNumbers);

struct LineReceipt {
    int sequenceNumber = 0;
    inv::Decimal quantity;  // units received on the posted report
};
// Adds the received quantities to the held lines and sets the lines' and the header's states: one
// statement for the lines, whatever their number.
void postLines(db::Connection& connection, qint64 recordNumber, const std::vector<LineReceipt>& receipts);

}  // namespace purchase_orders
