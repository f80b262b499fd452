#include "reports/ReportPeriod.h"

#include <gtest/gtest.h>

using reports::ReportPeriod;

namespace {

// The month form: its first day, the first day of the next month, and a text that names the
// first and the last day.
TEST(ReportPeriodTest, MonthRunsFromItsFirstDayToTheFirstOfTheNext) {
    const struct {
        QDate day;
        QDate start;
        QDate end;
        const char* text;
    } cases[] = {
        {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 2, 1), "01/01/2024 to 01/31/2024"},
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 3, 1), "02/01/2024 to 02/29/2024"},
        {QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 3, 1), "02/01/2023 to 02/28/2023"},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 4, 1), "03/01/2024 to 03/31/2024"},
        {QDate(2024, 12, 15), QDate(2024, 12, 1), QDate(2025, 1, 1), "12/01/2024 to 12/31/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const ReportPeriod month = ReportPeriod::month(c.day);
        EXPECT_EQ(month.start, c.start);
        EXPECT_EQ(month.end, c.end);
        EXPECT_EQ(month.text(), c.text);
    }
}

// A range of days ends the day after its last day; its text names the days chosen. The end of a
// day is its last moment.
TEST(ReportPeriodTest, DaysAreWidenedToTheDayAfter) {
    const ReportPeriod one = ReportPeriod::days(QDate(2024, 12, 31), QDate(2024, 12, 31));
    EXPECT_EQ(one.start, QDate(2024, 12, 31));
    EXPECT_EQ(one.end, QDate(2025, 1, 1));
    EXPECT_EQ(one.text(), "12/31/2024 to 12/31/2024");
    EXPECT_EQ(ReportPeriod::days(QDate(2024, 5, 3), QDate(2024, 5, 20)).text(), "05/03/2024 to 05/20/2024");
    EXPECT_EQ(reports::endOfDay(QDate(2024, 5, 20)), QDateTime(QDate(2024, 5, 20), QTime(23, 59, 59, 999)));
}

TEST(ReportPeriodTest, PeriodCheck) {
    const QDate today(2024, 6, 15);
    const struct {
        QDate start;
        QDate end;
        bool valid;
    } cases[] = {
        {QDate(2024, 6, 1), QDate(2024, 6, 1), true},
        {QDate(2024, 6, 1), today, true},
        {QDate(2024, 6, 1), QDate(2024, 6, 16), false},
        {QDate(2024, 6, 2), QDate(2024, 6, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::isValidPeriod(c.start, c.end, today), c.valid)
            << c.start.toString(Qt::ISODate).toStdString() << " " << c.end.toString(Qt::ISODate).toStdString();
}

}  // namespace
