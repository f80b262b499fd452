#pragma once

#include "platform/core/Decimal.h"
#include "purchase_orders/OrderLine.h"

namespace business {
class clsItem;
}
namespace db {
class Recordset;
}

namespace purchase_orders {

// What an item found at the order's location writes into a line: code, name and description,
// packing, on hand, unit, delivery months (the site's when the item has none), minimum stock
// and its mark, average consumption by withdrawals over the item's consumption period (four
// decimals), list cost (four decimals), the total for the units the line holds already, and the
// period. Minimum stock is kept and its mark cleared when the item has no minimum stock level;
// nothing else of the line changes. Reads the item's master record and its consumption on the
// signed-on connection; failures reach the caller.
void fillLineFromItem(OrderLine& line, business::clsItem& item, const QString& locationID);

// The months an order of the item takes to arrive: the item's own, else the site's.
inv::Decimal deliveryMonths(const business::clsItem& item);

// The line of a stored order: the current row of its lines (sp_Inv_SearchPODetails or, for a
// re-order, sp_Inv_SearchREPODetails), chosen ("*") and flagged as loaded ("N"). The line keeps
// the requisition line it came from, so saving the order again keeps that link. Its discount
// counts whole percents.
OrderLine storedLine(const db::Recordset& lines);

}  // namespace purchase_orders
