/*
 * Builds the For Order list of a new order: forOrderPeriod gives the months to judge by,
 * loadForOrderList fetches one row per item, and forOrderLine turns the recordset's current row
 * into an OrderLine.
 */
#include "purchase_orders/ForOrderList.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "purchase_orders/ConsumptionFigures.h"
#include "purchase_orders/OrderLineArithmetic.h"

namespace purchase_orders {

ForOrderPeriod forOrderPeriod(const QDateTime& serverDate) {
    // Only the calendar day of the server date counts; its time is dropped.
    return database::defaultForOrderPeriod(serverDate.date());
}

db::Recordset loadForOrderList(db::Connection& connection, const QString& locationID,
                               const QString& supplierCode, const ForOrderPeriod& period) {
    return database::sp_Inv_ForOrderList(connection, locationID, supplierCode, period.start, period.end);
}

OrderLine forOrderLine(const db::Recordset& list) {
    const auto figure = [&](const char* column) { return list.decimal(QLatin1String(column)); };
    OrderLine line;
    line.itemID = list.text(QStringLiteral("Code"));
    line.description = list.text(QStringLiteral("ItemName"));
    line.avgCons = figure("Avg. Cons.");
    line.minStock = figure("Min. Stock");
    line.onHand = figure("OnHand");
    line.uom = list.text(QStringLiteral("UOM"));
    line.uomID = list.integer(QStringLiteral("UOMID"));
    // The For Order quantity counts whole units of the item's own unit, as its stock does: the
    // line orders it as it stands.
    line.forOrder = figure("For Order");
    // The units start equal to For Order, and the total is taken from them and the cost rounded to
    // four decimals, so 3 units at 1.23456 total on 1.2346.
    line.units = line.forOrder;
    line.packing = inv::Decimal(list.integer(QStringLiteral("Packing")));
    line.cost = figure("Cost").roundedHalfAwayFromZero(4);
    line.total = lineTotal(line.units, line.cost);
    line.deliveryTime = figure("DownTime");
    // Dates go through periodDate, so an empty or unreadable column leaves the line with an
    // invalid date.
    line.startDate = periodDate(list.text(QStringLiteral("StartDate")));
    line.endDate = periodDate(list.text(QStringLiteral("EndDate")));
    line.minOrAvg = list.flag(QStringLiteral("MinimumOrAverage"));
    return line;
}

}  // namespace purchase_orders
