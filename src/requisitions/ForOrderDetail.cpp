#include "requisitions/ForOrderDetail.h"

#include "platform/db/Connection.h"
#include "shell/entry/NumberText.h"
#include "shell/pricing/OrderArithmetic.h"

namespace requisitions {

std::optional<ForOrderProfile> loadForOrderProfile(db::Connection& connection, const QString& itemID) {
    const db::Recordset info = connection.call(QStringLiteral("sp_Inv_ForOrder_Item_Info"), {itemID});
    if (info.isEmpty())
        return std::nullopt;
    return ForOrderProfile{info.text(QStringLiteral("ItemID")), info.text(QStringLiteral("Item Name")),
                           info.text(QStringLiteral("Generic")), info.text(QStringLiteral("GLCode"))};
}

ConsumptionChart loadConsumptionChart(db::Connection& connection, const QString& itemID,
                                      const QString& locationID, QDate start, QDate end) {
    ConsumptionChart chart;
    db::Recordset months = connection.call(QStringLiteral("sp_Inv_ConsumptionPerMonth_Two"),
                                           {itemID, locationID, QStringLiteral("WD"), start, end});
    for (months.moveFirst(); !months.eof(); months.moveNext())
        chart.months.push_back({months.text(QStringLiteral("Month")), months.number(QStringLiteral("Consumption"))});
    const db::Recordset total =
        connection.call(QStringLiteral("Fn_Inventory_Item_Consumption"), {itemID, locationID, start, end});
    if (!total.isEmpty())
        chart.total = total.decimal(QStringLiteral("Qty"));
    return chart;
}

QString figureText(const inv::Decimal& value) { return shell::formatNumber(value, u"#########0.00"); }

std::optional<ForOrderDetailFigures> loadForOrderFigures(db::Connection& connection, const QString& itemID,
                                                         const QString& locationID, QDate start, QDate end,
                                                         int computationMode) {
    const db::Recordset row =
        connection.call(QStringLiteral("sp_Inv_Item_ForOrder"), {itemID, locationID, start, end});
    if (row.isEmpty())
        return std::nullopt;
    const auto number = [&](const char* column) { return row.number(QLatin1String(column)); };
    ForOrderDetailFigures f;
    f.packing = row.decimal(QStringLiteral("Packing"));
    f.onHand = row.decimal(QStringLiteral("BOH"));
    f.amc = row.decimal(QStringLiteral("AMC"));
    f.manualCeiling = row.flag(QStringLiteral("IsCeiling"));
    f.ceiling = row.decimal(f.manualCeiling ? QStringLiteral("ManualCeiling") : QStringLiteral("Ceiling"));
    f.manualFloor = row.flag(QStringLiteral("IsFloor"));
    f.floor = row.decimal(f.manualFloor ? QStringLiteral("ManualFloor") : QStringLiteral("Floor"));
    f.inTransit = row.decimal(QStringLiteral("IT"));
    const double quantity = shell::ComputeForOrder(
        number("AMC"), number("BOH"), number("IT"), number("SSL"), number("LT"), number("SSLMonths"),
        computationMode, f.manualFloor, f.manualCeiling, number("ManualFloor"), number("ManualCeiling"));
    // The packs follow the quantity as shown, two decimals, and the packing as a whole number.
    f.quantity = shell::numberValue(figureText(inv::Decimal::fromDouble(quantity)));
    f.packs = inv::Decimal::fromDouble(
        shell::CountPacks(f.quantity.toDouble(), qint16(f.packing.roundedHalfEven(0).units())));
    return f;
}

}  // namespace requisitions
