#include "purchase_orders/ConsumptionFigures.h"

#include <gtest/gtest.h>

using purchase_orders::computeOrderFigures;
using purchase_orders::consumptionPeriod;
using purchase_orders::OrderFigureInputs;

namespace {

inv::Decimal n(const char* text) { return *inv::Decimal::parse(QString::fromLatin1(text)); }

}  // namespace

// The figures of a line in both modes, all in the item's own unit: the quantity, the units up
// to a whole one, For Order and the cost; no figure is clipped at 0.
TEST(ConsumptionFiguresTest, OrderFiguresByMinimumStockAndByAverage) {
    struct Case {
        const char* name;
        OrderFigureInputs in;
        const char* actual;
        const char* units;
        const char* forOrder;
        const char* cost;
    };
    const Case cases[] = {
        {"min stock", {n("0"), n("10"), n("2"), n("5"), n("5.5"), true}, "15", "15", "15", "82.5000"},
        {"min stock, stock below 0 counts 0", {n("10"), n("10"), n("2"), n("-5"), n("5.5"), true}, "20", "20", "20", "110.0000"},
        {"average, stock below 0 counts", {n("10"), n("10"), n("2"), n("-5"), n("5.5"), false}, "25", "25", "25", "137.5000"},
        {"min stock at a cost of 1", {n("0"), n("10"), n("2"), n("5"), n("1"), true}, "15", "15", "15", "15.0000"},
        {"a whole quantity stays", {n("10"), n("0"), n("2"), n("0"), n("1"), false}, "20", "20", "20", "20.0000"},
        {"a fraction goes up", {n("10.55"), n("0"), n("2"), n("0"), n("1"), false}, "21.1", "22", "22", "22.0000"},
        {"-2.5 goes up to -2", {n("0"), n("0"), n("2"), n("2.5"), n("1"), false}, "-2.5", "-2", "-2", "-2.0000"},
        {"stock above the need", {n("10"), n("0"), n("2"), n("45"), n("1"), false}, "-25", "-25", "-25", "-25.0000"},
        {"a little above: nothing", {n("10"), n("0"), n("2"), n("20.5"), n("1"), false}, "-0.5", "0", "", "0.0000"},
        {"fractional quantity, grouped cost", {n("3.25"), n("0"), n("1.5"), n("0"), n("1234.5"), false}, "4.875", "5", "5", "6,172.5000"},
    };
    for (const Case& c : cases) {
        const auto figures = computeOrderFigures(c.in);
        EXPECT_EQ(figures.actualOrder, c.actual) << c.name;
        EXPECT_EQ(figures.unitsToOrder, c.units) << c.name;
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
