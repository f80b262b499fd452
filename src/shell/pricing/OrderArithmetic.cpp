/*
 * Wraps the inventory ordering arithmetic for callers that work in double. Each entry point
 * converts its inputs with Decimal::fromDouble, hands them to the inv routines and converts the
 * result back once at the end. Average monthly consumption is read through a stored procedure;
 * text dates and QDate values reach it through one shared helper. Dates are stepped back by whole
 * calendar months.
 */
#include "shell/pricing/OrderArithmetic.h"

#include "platform/core/Decimal.h"
#include "platform/core/ForOrder.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

#include <algorithm>

namespace shell {

using inv::Decimal;

double ComputeForOrder(double AMC, double BOH, double IT, double /*SSL*/, double LT,
                       double SSLMonths, int computationMode, bool IsFloor, bool IsCeiling,
                       double ManualFloor, double ManualCeiling) {
    // Every input goes through the same conversion. SSL is never passed on, so the order quantity
    // does not depend on it.
    const auto exact = [](double value) { return Decimal::fromDouble(value); };
    return inv::computeForOrder({.amc = exact(AMC), .onHand = exact(BOH), .inTransit = exact(IT),
                                 .leadTime = exact(LT), .safetyMonths = exact(SSLMonths), .isFloor = IsFloor,
                                 .manualFloor = exact(ManualFloor), .isCeiling = IsCeiling,
                                 .manualCeiling = exact(ManualCeiling)},
                                computationMode)
        .quantity.toDouble();
}

double CountPacks(double quantity, qint16 packing) {
    return inv::forOrderPacks(Decimal::fromDouble(quantity), packing).toDouble();
}

double ComputePOForOrder(double averageConsumption, double minimumStock, double months,
                         double onHand, bool roundToWholeUnits, bool byMinimumStock) {
    const Decimal quantity =
        inv::quantityToOrder(Decimal::fromDouble(averageConsumption), Decimal::fromDouble(minimumStock),
                             Decimal::fromDouble(months), Decimal::fromDouble(onHand), byMinimumStock);
    // Rounding to whole units is done on the decimal, before the single conversion back to double.
    return (roundToWholeUnits ? inv::wholeUnits(quantity) : quantity).toDouble();
}

namespace {

// Both public overloads end up here with their dates wrapped in QVariant. Text dates and QDate
// values therefore go to the procedure in the same parameter positions.
double averageConsumption(const QString& itemId, const QString& locationId,
                          const QVariant& startDate, const QVariant& endDate,
                          const QString& summaryCode) {
    const auto rs = SQLConnection().call(QStringLiteral("sp_Inv_AverageConsumptionPerMonth"),
                                         {itemId, locationId, summaryCode, startDate, endDate});
    if (rs.isEmpty())
        return 0;
    // A returned row whose AverageConsumption is null also gives 0.
    return NullToDefault(rs.value(QStringLiteral("AverageConsumption")), 0).toDouble();
}

}  // namespace

double GetAverageConsumption(const QString& itemId, const QString& locationId,
                             const QString& startDate, const QString& endDate,
                             const QString& summaryCode) {
    return averageConsumption(itemId, locationId, startDate, endDate, summaryCode);
}

double GetAverageConsumption(const QString& itemId, const QString& locationId, QDate startDate,
                             QDate endDate, const QString& summaryCode) {
    return averageConsumption(itemId, locationId, startDate, endDate, summaryCode);
}

QDate GetDateMonthsBack(const QString& unit, qint16 count, QDate fromDate) {
    // An invalid date, a unit other than M (either case) or a count of 0 or less returns the input
    // unchanged.
    if (!fromDate.isValid() || unit.toUpper() != QLatin1String("M") || count < 1)
        return fromDate;
    // Counting months from year 0 lets the subtraction cross year boundaries. For example, 15
    // January 2024 back 2 gives 2024*12+0-2 = 24286, so year 24286/12 = 2023 and month 24286%12+1
    // = 11.
    const int months = fromDate.year() * 12 + (fromDate.month() - 1) - count;
    const int year = months / 12;
    const int month = months % 12 + 1;
    // The day is clamped to the target month's length. For example, 31 March 2024 back 1 lands on
    // 29 February, not on an invalid 31 February.
    const int day = std::min(fromDate.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QDate GetDateMonthsBack(const QString& unit, qint16 count, const QDateTime& fromDate) {
    // Only the date part is used, so the time of day is dropped.
    return GetDateMonthsBack(unit, count, fromDate.date());
}

}  // namespace shell
