/*
 * Fills order lines from two sources: an item looked up at the order's location (fillLineFromItem,
 * with deliveryMonths supplying the delivery figure), and the current row of a stored order's
 * lines (storedLine). Both keep cost to four decimals and set Total through lineTotal, so a filled
 * line agrees with the order arithmetic. storedLine builds a fresh line. fillLineFromItem
 * overwrites only the fields it sets and leaves units, discount and net as they were.
 */
#include "purchase_orders/OrderLineFill.h"

#include "business/clsItem.h"
#include "database/procedures/PricingQueries.h"
#include "platform/db/Recordset.h"
#include "purchase_orders/ConsumptionFigures.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "session/Session.h"
#include "shell/SharedState.h"

namespace purchase_orders {

namespace {

// A figure to the four decimals the line keeps of it.
inv::Decimal fourDecimals(const inv::Decimal& value) { return value.roundedHalfAwayFromZero(4); }

// An optional key column that the recordset lacks gives 0, the value a line uses for none.
qint64 keyField(const db::Recordset& lines, const QString& name) {
    return lines.hasField(name) ? lines.integer(name) : 0;
}

// An optional text column that the recordset lacks gives an empty text.
QString textField(const db::Recordset& lines, const QString& name) {
    return lines.hasField(name) ? lines.text(name) : QString();
}

}  // namespace

void fillLineFromItem(OrderLine& line, business::clsItem& item, const QString& locationID) {
    const auto master = item.ItemMaster();
    line.itemID = item.ItemID();
    // The name is trimmed and joined to the untrimmed description by one space.
    line.description = master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
    line.packing = inv::Decimal(master->Packing());
    line.onHand = item.OnHand();
    line.uom = item.UOMDescription();
    line.uomID = item.UOM();
    line.deliveryTime = fourDecimals(deliveryMonths(item));
    // The minimum stock is taken only when it is above zero; otherwise the line keeps what it
    // held, and the mark below is cleared because the mark needs a minimum stock.
    const bool hasMinimumStock = item.MinimumStockLevel() > inv::Decimal();
    if (hasMinimumStock)
        line.minStock = item.MinimumStockLevel();
    line.minOrAvg = hasMinimumStock && item.MinimumOrAverageConsumption();
    // The query runs on the session's connection over the item's own start and end dates, with the
    // "WD" argument, and is kept to four decimals; any error reaches the caller.
    line.avgCons = fourDecimals(database::GetAverageConsumption(session::SQLConnection(), item.ItemID(), locationID,
                                                                item.StartDate(), item.EndDate(), QStringLiteral("WD")));
    line.cost = fourDecimals(item.ListCost());
    // Only Total follows the new cost here; Net Total is left as the line held it.
    line.total = lineTotal(line.units, line.cost);
    line.startDate = periodDate(item.StartDate());
    line.endDate = periodDate(item.EndDate());
}

inv::Decimal deliveryMonths(const business::clsItem& item) {
    // When the item's months figure is zero, the site setting is used instead, converted from its
    // double.
    return !item.POMonthsToDeliver().isZero() ? item.POMonthsToDeliver()
                                              : inv::Decimal::fromDouble(session::current().gPOMonthsToDeliver);
}

OrderLine storedLine(const db::Recordset& lines) {
    OrderLine line;
    line.rivNumber = lines.text(QStringLiteral("RIVNumber"));
    line.itemID = lines.text(QStringLiteral("ItemID"));
    line.description = lines.text(QStringLiteral("Description"));
    line.avgCons = lines.decimal(QStringLiteral("AvgCons"));
    line.minStock = lines.decimal(QStringLiteral("MinStock"));
    line.onHand = lines.decimal(QStringLiteral("OnHand"));
    line.uom = lines.text(QStringLiteral("UnitOfMeasure"));
    line.units = lines.decimal(QStringLiteral("Quantity"));
    line.forOrder = line.units;
    line.packing = lines.decimal(QStringLiteral("Packing"));
    // Cost and net are kept to four decimals and the discount to whole percents; the net is read
    // as stored, not computed again from total and discount.
    line.cost = lines.decimal(QStringLiteral("ListCost")).roundedHalfAwayFromZero(4);
    line.total = lineTotal(line.units, line.cost);
    line.discount = lines.decimal(QStringLiteral("Discount")).roundedHalfAwayFromZero(0);
    line.netTotal = lines.decimal(QStringLiteral("NetAmount")).roundedHalfAwayFromZero(4);
    line.free = lines.decimal(QStringLiteral("Free"));
    // Chosen, so the line takes part in the totals and is saved whenever it holds an item.
    line.chosen = true;
    line.deliveryTime = lines.decimal(QStringLiteral("DownTime"));
    line.startDate = periodDate(lines.text(QStringLiteral("StartDate")));
    line.endDate = periodDate(lines.text(QStringLiteral("EndDate")));
    line.minOrAvg = lines.flag(QStringLiteral("MinimumOrAverage"));
    line.loaded = true;
    line.backOrder = lines.decimal(QStringLiteral("BackOrder"));
    line.glCode = lines.text(QStringLiteral("GLCode"));
    line.uomID = lines.integer(QStringLiteral("UnitOfMeasureID"));
    // The requisition link columns are read only when the row has them; a row without them leaves
    // the line unlinked (0 and empty), and rivFirstSaveStamp stays empty in every case.
    line.rivRecord = keyField(lines, QStringLiteral("RIVRecordNumber"));
    line.origItemID = textField(lines, QStringLiteral("RIVItemID"));
    line.sequence = keyField(lines, QStringLiteral("RIVSequenceNumber"));
    line.withVAT = lines.text(QStringLiteral("WithVAT"));
    return line;
}

}  // namespace purchase_orders
