#pragma once

namespace db {
class Connection;
}

namespace receiving {

// What a receiving report does to the purchase-order lines it delivers (the order-line states
// are purchase_orders/OrderStates.h). This is the work of sp_Inv_UpdatePurchasedItemStatus and
// of its form for sites that name order lines by their sequence number: here every receiving
// line names its order line by record and sequence number, so both are the same.
// Lines without an order line (outside suppliers, free goods) are passed over. Both run inside
// the caller's transaction.

// Posting ('P'): each order line receives what the report's lines delivered of it and becomes
// posted or back-ordered; the order's state follows. A receiving line counts the unit the order
// line counts: the item's own unit, the one OnHand counts (the packing says how many pieces one
// such unit holds, for the conversion into pieces).
void postOrderLines(db::Connection& connection, qint64 receivingRecordNumber);

// Deleting the report ('U'): the order lines it held are free again.
void releaseOrderLines(db::Connection& connection, qint64 receivingRecordNumber);

}  // namespace receiving
