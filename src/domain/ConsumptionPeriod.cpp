/*
 * Turns a date range into a month count for consumption averages. monthFraction gives the exact
 * fraction, monthsBetween turns it into a decimal, averagingMonths raises it to at least one
 * month, and averagePerMonth divides by that. GetDateMonthsBack steps a date back by whole
 * calendar months.
 */
#include "domain/ConsumptionPeriod.h"

#include <algorithm>

namespace domain {

MonthFraction monthFraction(QDate start, QDate end) {
    int whole = (end.year() - start.year()) * 12 + (end.month() - start.month());
    // The estimate from years and months alone can run one too far when the end's day is earlier
    // in its month. For 20 Jan to 10 Mar it gives 2, but 20 Mar is past the end, so it drops to 1.
    while (whole > 0 && start.addMonths(whole) > end)
        --whole;
    const QDate from = start.addMonths(whole);
    const qint64 restDays = from.daysTo(end);
    // The denominator is the length of the month that follows the whole months. For 20 Jan to 10
    // Mar 2023 that is 20 Feb to 20 Mar, 28 days; the rest is 18 days, so the result is (1 x 28 +
    // 18) / 28 = 46/28.
    const qint64 monthDays = from.daysTo(start.addMonths(whole + 1));
    if (restDays == 0)
        return {whole, 1};
    return {whole * monthDays + restDays, monthDays};
}

inv::Decimal monthsBetween(QDate start, QDate end) {
    const MonthFraction months = monthFraction(start, end);
    return inv::Decimal(months.numerator)
        .dividedBy(inv::Decimal(months.denominator), inv::Decimal::kMaxScale, inv::Rounding::HalfEven);
}

MonthFraction averagingMonths(QDate start, QDate end) {
    const MonthFraction months = monthFraction(start, end);
    // Anything under a month, including an empty period (0/1), becomes the default 1/1, so
    // averagePerMonth never divides by 0.
    return months.numerator < months.denominator ? MonthFraction{} : months;
}

inv::Decimal averagePerMonth(const inv::Decimal& consumed, QDate start, QDate end) {
    const MonthFraction months = averagingMonths(start, end);
    return (consumed * inv::Decimal(months.denominator))
        .dividedBy(inv::Decimal(months.numerator), 5, inv::Rounding::HalfEven);
}

QDate GetDateMonthsBack(const QString& unit, qint16 count, QDate fromDate) {
    if (!fromDate.isValid() || unit.toUpper() != QLatin1String("M") || count < 1)
        return fromDate;
    // Counts months from year 0. For March 2024 back 1 this is 2024 x 12 + 2 - 1 = 24289, which
    // gives year 2024 and month 2.
    const int months = fromDate.year() * 12 + (fromDate.month() - 1) - count;
    const int year = months / 12;
    const int month = months % 12 + 1;
    const int day = std::min(fromDate.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QDate GetDateMonthsBack(const QString& unit, qint16 count, const QDateTime& fromDate) {
    return GetDateMonthsBack(unit, count, fromDate.date());
}

}  // namespace domain
