#include "purchase_orders/ForOrderList.h"

#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "shell/entry/NumberText.h"
#include "shell/pricing/OrderArithmetic.h"

namespace purchase_orders {

ForOrderPeriod forOrderPeriod(const QDateTime& serverDate) {
    return {shell::GetDateMonthsBack(QStringLiteral("m"), 7, serverDate),
            shell::GetDateMonthsBack(QStringLiteral("m"), 1, serverDate)};
}

db::Recordset loadForOrderList(db::Connection& connection, const QString& locationID,
                               const QString& supplierCode, const ForOrderPeriod& period) {
    return connection.call(QStringLiteral("sp_Inv_ForOrderList"),
                           {locationID, supplierCode, period.start, period.end});
}

LineCells forOrderLineCells(const db::Recordset& list) {
    const auto plain = [&](const char* column) { return shell::numberText(list.decimal(QLatin1String(column))); };
    // The proposal counts the item's own unit, as its stock does: the line orders it up to a
    // whole unit.
    const inv::Decimal proposal = list.decimal(QStringLiteral("For Order"));
    const QString units = shell::numberText(inv::wholeUnits(proposal));
    const QString cost = shell::formatNumber(list.decimal(QStringLiteral("Cost")), kLineAmountPattern);
    return {
        {line::Code, list.text(QStringLiteral("Code"))},
        {line::Description, list.text(QStringLiteral("ItemName"))},
        {line::AvgCons, plain("Avg. Cons.")},
        {line::MinStock, plain("Min. Stock")},
        {line::OnHand, plain("OnHand")},
        {line::UOM, list.text(QStringLiteral("UOM"))},
        {line::UOMID, QString::number(list.integer(QStringLiteral("UOMID")))},
        {line::ForOrder, shell::numberText(proposal)},
        {line::Packing, QString::number(list.integer(QStringLiteral("Packing")))},
        {line::Units, units},
        {line::Cost, cost},
        {line::Total, lineTotal(units, cost)},
        {line::DeliveryTime, plain("DownTime")},
        {line::StartDate, list.text(QStringLiteral("StartDate"))},
        {line::EndDate, list.text(QStringLiteral("EndDate"))},
        {line::MinOrAvg, list.flag(QStringLiteral("MinimumOrAverage")) ? line::kChosenMark : QString()},
    };
}

}  // namespace purchase_orders
