#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <algorithm>

namespace database {

// Months from start to end: the whole calendar months (a day lowered to a shorter month's last
// day) plus the rest in days as a share of the month it falls in. 15 Aug to 15 Feb is 6.
inline inv::Decimal monthsBetween(QDate start, QDate end) {
    int whole = (end.year() - start.year()) * 12 + (end.month() - start.month());
    while (whole > 0 && start.addMonths(whole) > end)
        --whole;
    const QDate from = start.addMonths(whole);
    const qint64 restDays = from.daysTo(end);
    const qint64 monthDays = from.daysTo(start.addMonths(whole + 1));
    return inv::Decimal(whole) +
           inv::Decimal(restDays).dividedBy(monthDays, inv::Decimal::kMaxScale,
                                            inv::Rounding::HalfEven);
}

// What was consumed from start through end, per month of the period; a period shorter than a
// month counts as one month.
inline inv::Decimal averagePerMonth(const inv::Decimal& consumed, QDate start, QDate end) {
    const inv::Decimal months = std::max(monthsBetween(start, end), inv::Decimal(1));
    return consumed.dividedBy(months, 5, inv::Rounding::HalfEven);
}

}  // namespace database
