/*
 * Works out report periods as ranges of dates whose end day is excluded, and checks the periods a
 * user chose.
 */
#include "reports/ReportPeriod.h"

namespace reports {

// A day in any month gives that month's first day and the next month's first day, so last() is the
// month's final day.
ReportPeriod ReportPeriod::month(const QDate& anyDay) {
    const QDate first(anyDay.year(), anyDay.month(), 1);
    return {first, first.addMonths(1)};
}

ReportPeriod ReportPeriod::days(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

QString ReportPeriod::text() const {
    const QString format = QStringLiteral("MM/dd/yyyy");
    return start.toString(format) + QStringLiteral(" to ") + last().toString(format);
}

QDateTime endOfDay(const QDate& day) { return QDateTime(day, QTime(23, 59, 59, 999)); }

bool isValidPeriod(const QDate& start, const QDate& end, const QDate& today) { return start <= end && end <= today; }

}  // namespace reports
