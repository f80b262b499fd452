#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace reports {

// The period of a report: from its start up to, not including, its end, the day after its
// last day. The report windows work one out in one of these forms:
//   - a month: ReportPeriod::month(any day of it);
//   - a range of days widened by one day: ReportPeriod::days(first, last);
//   - a range whose end is widened to the end of its last day: endOfDay(last);
//   - plain dates, passed as they were chosen.
struct ReportPeriod {
    QDate start;
    QDate end;

    static ReportPeriod month(const QDate& anyDay);
    static ReportPeriod days(const QDate& first, const QDate& last);

    QDate last() const { return end.addDays(-1); }
    // "MM/dd/yyyy to MM/dd/yyyy": the first and the last day.
    QString text() const;
};

// The last moment of a day, for reports that compare times up to and including it.
QDateTime endOfDay(const QDate& day);

// The period check of the windows that have one: the start is not after the end, and the end
// is not after today.
bool isValidPeriod(const QDate& start, const QDate& end, const QDate& today);

}  // namespace reports
