/*
 * Reads, without a window, one item's For Order detail at one location over a period through
 * database calls: the monthly withdrawals with their total, and the For Order figures, plus the
 * text form the grid uses.
 */
#include "requisitions/ForOrderDetail.h"

#include "shell/entry/NumberText.h"

namespace requisitions {

ConsumptionChart loadConsumptionChart(db::Connection& connection, const QString& itemID,
                                      const QString& locationID, QDate start, QDate end) {
    // The months and the total come from two separate database calls over the same item, location
    // and period.
    return {database::sp_Inv_ConsumptionPerMonth_Two(connection, itemID, locationID, QStringLiteral("WD"), start, end),
            database::Fn_Inventory_Item_Consumption(connection, itemID, locationID, start, end)};
}

// Two decimals and no grouping, for both the grid and the footnote.
QString figureText(const inv::Decimal& value) { return shell::formatNumber(value, u"#########0.00"); }

std::optional<ForOrderDetailFigures> loadForOrderFigures(db::Connection& connection, const QString& itemID,
                                                         const QString& locationID, QDate start, QDate end) {
    const std::optional<database::ForOrderItem> item =
        database::sp_Inv_Item_ForOrder(connection, itemID, locationID, start, end);
    // No row from the procedure means the location does not keep the item.
    if (!item)
        return std::nullopt;
    ForOrderDetailFigures f;
    f.packing = inv::Decimal(item->packing);
    f.onHand = item->inputs.onHand;
    f.amc = item->amc;
    // Each manual flag comes from the inputs, while its ceiling or floor value comes from the
    // computed figures.
    f.manualCeiling = item->inputs.isCeiling;
    f.ceiling = item->figures.ceiling;
    f.manualFloor = item->inputs.isFloor;
    f.floor = item->figures.floor;
    f.inTransit = item->inputs.inTransit;
    f.need = item->figures.need;
    f.forOrder = item->figures.quantity;
    return f;
}

}  // namespace requisitions
