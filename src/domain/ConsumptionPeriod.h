#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace domain {

// A number of months as an exact fraction, numerator / denominator.
struct MonthFraction {
    qint64 numerator = 1;
    qint64 denominator = 1;
};

// Months from start to end: the whole calendar months (a day lowered to a shorter month's last
// day) plus the rest in days as a share of the month it falls in. 15 Aug to 15 Feb is 6.
// Exactly, in days of that month; and as a decimal (to 18 decimals).
MonthFraction monthFraction(QDate start, QDate end);
inv::Decimal monthsBetween(QDate start, QDate end);

// The months that a consumption over the period is averaged by: a period shorter than a month
// counts as one.
MonthFraction averagingMonths(QDate start, QDate end);

// What was consumed from start through end, per month of the period; a period shorter than a
// month counts as one month.
inv::Decimal averagePerMonth(const inv::Decimal& consumed, QDate start, QDate end);

// For unit "M" (either case) the date `count` calendar months before fromDate, its day lowered
// to the last day of a shorter month (31 March 2024 back 1 gives 29 February 2024). Any other
// unit, or a count below 1, gives fromDate's own date. The time of day is dropped.
QDate GetDateMonthsBack(const QString& unit, qint16 count, QDate fromDate);
QDate GetDateMonthsBack(const QString& unit, qint16 count, const QDateTime& fromDate);

}  // namespace domain
