#include "purchase_orders/ConsumptionFigures.h"

#include "platform/db/Connection.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/pricing/OrderArithmetic.h"

#include <algorithm>

namespace purchase_orders {

namespace {
const QString kWithdrawals = QStringLiteral("WD");
}

QDate periodDate(const QString& text) {
    const QString date = text.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate read = QDate::fromString(date, QLatin1String(format));
        if (read.isValid())
            return read;
    }
    return {};
}

ConsumptionPeriod consumptionPeriod(QDate today, const QString& lineStart) {
    const QDate end = QDate(today.year(), today.month(), 1).addDays(-1);
    const QDate start = periodDate(lineStart);
    return {std::min(start.isValid() ? start : shell::GetDateMonthsBack(QStringLiteral("m"), 6, end), end), end};
}

ConsumptionHistory readConsumption(const QString& itemID, const QString& locationID,
                                   const ConsumptionPeriod& period) {
    ConsumptionHistory history;
    const db::Recordset rows = shell::SQLConnection().call(
        QStringLiteral("sp_Inv_ConsumptionPerMonth"),
        {itemID, locationID, kWithdrawals, period.start, period.end});
    for (int row = 0; row < rows.recordCount(); ++row) {
        const inv::Decimal quantity = db::field::decimal(rows.valueAt(row, 0));
        history.months.push_back({rows.valueAt(row, 1).toString(), quantity});
        history.total += quantity;
    }
    history.average = shell::GetAverageConsumption(itemID, locationID, period.start, period.end, kWithdrawals);
    return history;
}

OrderFigures computeOrderFigures(const OrderFigureInputs& in) {
    const auto compute = [&](bool roundToWholeUnits) {
        return inv::Decimal::fromDouble(shell::ComputePOForOrder(
            in.averageConsumption.toDouble(), in.minimumStock.toDouble(), in.months.toDouble(),
            in.onHand.toDouble(), roundToWholeUnits, in.byMinimumStock));
    };
    const inv::Decimal units = compute(true);
    return {shell::numberText(compute(false)), shell::numberText(units),
            shell::formatNumber(units, u"##########"),
            shell::formatNumber(in.listCost * units, u"#,###,###,##0.0000"), units};
}

}  // namespace purchase_orders
