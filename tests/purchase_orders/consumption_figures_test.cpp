#include "purchase_orders/ConsumptionFigures.h"

#include <gtest/gtest.h>

using purchase_orders::computeOrderFigures;
using purchase_orders::consumptionPeriod;
using purchase_orders::OrderFigureInputs;

namespace {

inv::Decimal n(const char* text) { return *inv::Decimal::parse(QString::fromLatin1(text)); }

}  // namespace

// The figures of a line in both modes: pieces, whole packs (up), For Order and the cost; no
// figure is clipped at 0.
TEST(ConsumptionFiguresTest, OrderFiguresByMinimumStockAndByAverage) {
    struct Case {
        const char* name;
        OrderFigureInputs in;
        const char* actual;
        const char* packs;
        const char* forOrder;
        const char* cost;
    };
    const Case cases[] = {
        {"min stock", {n("0"), n("10"), n("2"), n("5"), 10, n("5.5"), true}, "15", "2", "20", "11.0000"},
        {"min stock, stock below 0 counts 0", {n("10"), n("10"), n("2"), n("-5"), 10, n("5.5"), true}, "20", "2", "20", "11.0000"},
        {"average, stock below 0 counts", {n("10"), n("10"), n("2"), n("-5"), 10, n("5.5"), false}, "25", "3", "30", "16.5000"},
        {"packing 0: packs of one, no For Order", {n("0"), n("10"), n("2"), n("5"), 0, n("1"), true}, "15", "15", "", "15.0000"},
        {"exactly 2 packs", {n("10"), n("0"), n("2"), n("0"), 10, n("1"), false}, "20", "2", "20", "2.0000"},
        {"2.1 packs go up", {n("10.5"), n("0"), n("2"), n("0"), 10, n("1"), false}, "21", "3", "30", "3.0000"},
        {"-2.5 packs go up to -2", {n("0"), n("0"), n("2"), n("25"), 10, n("1"), false}, "-25", "-2", "-20", "-2.0000"},
        {"stock above the need", {n("10"), n("0"), n("2"), n("45"), 10, n("1"), false}, "-25", "-2", "-20", "-2.0000"},
        {"a little above: nothing", {n("10"), n("0"), n("2"), n("25"), 10, n("1"), false}, "-5", "0", "", "0.0000"},
        {"fractional pieces, grouped cost", {n("3.25"), n("0"), n("1.5"), n("0"), 1, n("1234.5"), false}, "4.875", "5", "5", "6,172.5000"},
    };
    for (const Case& c : cases) {
        const auto figures = computeOrderFigures(c.in);
        EXPECT_EQ(figures.actualOrder, c.actual) << c.name;
        EXPECT_EQ(figures.orderPacks, c.packs) << c.name;
        EXPECT_EQ(figures.forOrder, c.forOrder) << c.name;
        EXPECT_EQ(figures.totalCost, c.cost) << c.name;
    }
}

// The period ends with the month before today's; it starts on the line's start or six months
// before the end, the day lowered to the month's last.
TEST(ConsumptionFiguresTest, PeriodEndsWithThePreviousMonth) {
    struct Case {
        QDate today;
        const char* lineStart;
        QDate start;
        QDate end;
    };
    const Case cases[] = {
        {QDate(2024, 3, 15), "", QDate(2023, 8, 29), QDate(2024, 2, 29)},
        {QDate(2024, 3, 1), "", QDate(2023, 8, 29), QDate(2024, 2, 29)},
        {QDate(2024, 6, 1), "", QDate(2023, 11, 30), QDate(2024, 5, 31)},
        {QDate(2024, 1, 31), "", QDate(2023, 6, 30), QDate(2023, 12, 31)},
        {QDate(2024, 3, 15), "10/05/2023", QDate(2023, 10, 5), QDate(2024, 2, 29)},
        {QDate(2024, 3, 15), "03/10/2024", QDate(2024, 2, 29), QDate(2024, 2, 29)},  // after the end
        {QDate(2024, 3, 15), "31/12/2023", QDate(2023, 8, 29), QDate(2024, 2, 29)},  // unreadable
    };
    for (const Case& c : cases) {
        const auto period = consumptionPeriod(c.today, QString::fromLatin1(c.lineStart));
        EXPECT_EQ(period.start, c.start) << c.today.toString().toStdString() << " " << c.lineStart;
        EXPECT_EQ(period.end, c.end) << c.today.toString().toStdString() << " " << c.lineStart;
    }
}
