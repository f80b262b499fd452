#pragma once

#include "database/procedures/ForOrderItems.h"
#include "purchase_orders/OrderLine.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace purchase_orders {

// The For Order list of a new order: what the items of the order's location and supplier need
// ordering, judged over the consumption of the months before the server date.

using ForOrderPeriod = database::ForOrderPeriod;

// The same calendar day seven months and one month before the server date (the day lowered to
// a shorter month's last day).
ForOrderPeriod forOrderPeriod(const QDateTime& serverDate);

// The list (sp_Inv_ForOrderList), one row per item, its figures in the item's own unit.
// Failures reach the caller.
db::Recordset loadForOrderList(db::Connection& connection, const QString& locationID,
                               const QString& supplierCode, const ForOrderPeriod& period);

// The line of the current row of the list, not chosen: its For Order quantity (whole units) as
// For Order and as its units (zero and negative quantities too), the cost of one unit (four
// decimals) and the line total, the item's packing and stock figures, delivery months, period
// and computation mark.
OrderLine forOrderLine(const db::Recordset& list);

}  // namespace purchase_orders
