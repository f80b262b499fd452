#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace business {
class clsItem;
}
namespace db {
class Recordset;
}

namespace purchase_orders {

// Cells of one line of the order's line grid: column (OrderLineColumns.h) and text, written in
// this order. Columns that are not named keep what they hold.
using LineCells = std::vector<std::pair<int, QString>>;

// What an item found at the order's location writes into a line: code, name and description,
// packing, on hand, unit, delivery months (the site's when the item has none), minimum stock
// and its mark, average consumption by withdrawals over the item's consumption period, list
// cost, the total for the units the line holds already, and the period. Minimum stock is kept
// and its mark cleared when the item has no minimum stock level. Reads the item's master record
// and its consumption on the signed-on connection; failures reach the caller.
LineCells itemLineCells(business::clsItem& item, const QString& locationID, QStringView unitsOnLine);

// The line of a stored order: the current row of its lines (sp_Inv_SearchPODetails or, for a
// re-order, sp_Inv_SearchREPODetails), chosen ("*") and flagged as loaded ("N"). The line keeps
// the requisition line it came from, so saving the order again keeps that link.
LineCells storedLineCells(const db::Recordset& lines);

}  // namespace purchase_orders
