/*
 * Works out the figures behind an order line's consumption dialog: the date range to chart, the
 * item's monthly withdrawals with their total and average, and the order quantity with its texts.
 * consumptionPeriod reads the line's stored start through periodDate, and its result is the range
 * readConsumption queries over.
 */
#include "purchase_orders/ConsumptionFigures.h"

#include "database/procedures/ShellProcedures.h"
#include "database/procedures/PricingQueries.h"
#include "domain/ConsumptionPeriod.h"
#include "domain/OrderArithmetic.h"
#include "platform/db/Connection.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"

#include <algorithm>

namespace purchase_orders {

namespace {
const QString kWithdrawals = QStringLiteral("WD");
}

// Only the text before the first space is read, so "03/05/2024 00:00:00" gives 5 March 2024; the
// formats are tried in order, and "3/5/2024" fails the first but matches the second.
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
    // The first of today's month minus one day: today 15 March 2024 gives 29 February 2024.
    const QDate end = QDate(today.year(), today.month(), 1).addDays(-1);
    const QDate start = periodDate(lineStart);
    return {std::min(start.isValid() ? start : domain::GetDateMonthsBack(QStringLiteral("m"), 6, end), end), end};
}

ConsumptionHistory readConsumption(const QString& itemID, const QString& locationID,
                                   const ConsumptionPeriod& period) {
    ConsumptionHistory history;
    for (const database::MonthlyConsumption& month :
         database::sp_Inv_ConsumptionPerMonth(session::SQLConnection(), itemID, locationID, kWithdrawals,
                                              period.start, period.end)) {
        history.months.push_back({month.month, month.consumption});
        history.total += month.consumption;
    }
    // The average comes from its own query over the same period and code, not from the total
    // divided by the months.
    history.average = database::GetAverageConsumption(session::SQLConnection(), itemID, locationID, period.start,
                                                      period.end, kWithdrawals);
    return history;
}

OrderFigures computeOrderFigures(const OrderFigureInputs& in) {
    const auto compute = [&](bool roundToWholeUnits) {
        return domain::ComputePOForOrder(in.averageConsumption, in.minimumStock, in.months, in.onHand,
                                         roundToWholeUnits, in.byMinimumStock);
    };
    // The figure is computed twice, unrounded and rounded; only the rounded one feeds For Order,
    // Order/Pack, Total Cost and the returned units.
    const inv::Decimal units = compute(true);
    return {shell::numberText(compute(false)), shell::numberText(units),
            shell::formatNumber(units, u"##########"),
            shell::formatNumber(in.listCost * units, u"#,###,###,##0.0000"), units};
}

}  // namespace purchase_orders
