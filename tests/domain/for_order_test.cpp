#include "domain/ForOrder.h"

#include "support/Decimals.h"

#include <gtest/gtest.h>

namespace {

using domain::MonthFraction;
using inv::Decimal;
using test_support::dec;

struct Case {
    const char* what;
    const char* consumed;
    MonthFraction months;
    const char* onHand;
    const char* inTransit;
    const char* leadTime;
    const char* safetyMonths;
    const char* manualFloor;    // nullptr: none
    const char* manualCeiling;  // nullptr: none
    int mode;
    int packing;
    const char* floor;
    const char* ceiling;
    const char* need;
    int quantity;
    int packs;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ForOrderComputation : public ::testing::TestWithParam<Case> {};

// The floor, ceiling and need as shown, the For Order quantity in whole units and its packs,
// worked out from the exact figures.
TEST_P(ForOrderComputation, RoundsOnceAtTheEnd) {
    const Case& c = GetParam();
    const domain::ForOrderFigures f = domain::computeForOrder(
        {.consumed = dec(c.consumed), .months = c.months, .onHand = dec(c.onHand), .inTransit = dec(c.inTransit),
         .leadTime = dec(c.leadTime), .safetyMonths = dec(c.safetyMonths), .isFloor = c.manualFloor != nullptr,
         .manualFloor = c.manualFloor ? dec(c.manualFloor) : Decimal(), .isCeiling = c.manualCeiling != nullptr,
         .manualCeiling = c.manualCeiling ? dec(c.manualCeiling) : Decimal()},
        c.mode);
    EXPECT_EQ(f.floor, dec(c.floor));
    EXPECT_EQ(f.ceiling, dec(c.ceiling));
    EXPECT_EQ(f.need, dec(c.need));
    EXPECT_EQ(f.quantity, Decimal(c.quantity));
    EXPECT_EQ(domain::forOrderPacks(f.quantity, c.packing), Decimal(c.packs));
}

constexpr MonthFraction kSix{6, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, ForOrderComputation,
    ::testing::Values(
        // 4 withdrawn in 6 months, 3 months of cover: exactly 2, not 3 x 0.66667.
        Case{"repeating AMC to the ceiling", "4", kSix, "0", "0", "1", "2", nullptr, nullptr, 2, 1,
             "0.6666666667", "2", "2", 2, 2},
        Case{"repeating AMC to the floor", "4", kSix, "0", "0", "1", "2", nullptr, nullptr, 1, 1,
             "0.6666666667", "2", "0.6666666667", 1, 1},
        // 52 in 6 months, 2 months of cover: a need of 17.33 is 18 units, 2 packs of 10.
        Case{"a fraction of a unit is a whole unit", "52", kSix, "0", "0", "1", "1", nullptr, nullptr, 2, 10,
             "8.6666666667", "17.3333333333", "17.3333333333", 18, 2},
        // 180 withdrawn in two of six months: 30 a month; 5 on an open order, 20 on hand.
        Case{"open orders and stock", "180", kSix, "20", "5", "1", "2", nullptr, nullptr, 2, 10, "30", "90", "65",
             65, 7},
        // A stock below 0 counts 0; what is in transit as it stands.
        Case{"stock below nothing", "180", kSix, "-8", "5", "1", "2", nullptr, nullptr, 1, 10, "30", "90", "25",
             25, 3},
        Case{"transit below nothing", "180", kSix, "0", "-4", "1", "2", nullptr, nullptr, 1, 1, "30", "90", "34",
             34, 34},
        // Floor and ceiling set by hand.
        Case{"manual floor and ceiling to the floor", "60", kSix, "8", "5", "1", "2", "40", "100", 1, 12, "40",
             "100", "27", 27, 3},
        Case{"manual floor and ceiling to the ceiling", "60", kSix, "8", "5", "1", "2", "40", "100", 2, 12, "40",
             "100", "87", 87, 8},
        Case{"manual floor under a computed ceiling", "60", kSix, "0", "0", "1", "1", "7", nullptr, 2, 1, "7",
             "17", "17", 17, 17},
        Case{"manual floor of a fraction", "0", kSix, "0", "0", "1", "1", "2.25", nullptr, 1, 1, "2.25", "2.25",
             "2.25", 3, 3},
        // Six and a half months (13 half months): 13 withdrawn is 2 a month.
        Case{"a period of part months", "13", {13, 2}, "1", "0", "1", "2", nullptr, nullptr, 2, 1, "2", "6", "5",
             5, 5},
        // Six months and 10 days of a 31-day month: 196 withdrawn is 31 a month.
        Case{"days of the last month", "196", {196, 31}, "0", "0", "1", "0", nullptr, nullptr, 1, 4, "31", "31",
             "31", 31, 8},
        // Nothing withdrawn: the stock is more than enough.
        Case{"nothing to order", "0", kSix, "15", "0", "1", "2", nullptr, nullptr, 2, 0, "0", "0", "-15", -15,
             -15},
        Case{"a need below nothing goes up", "3", kSix, "3", "0", "1", "0", nullptr, nullptr, 1, 1, "0.5", "0.5",
             "-2.5", -2, -2},
        // Decimals stay exact: 6.6 over 3 months less 0.2 on hand is 2.
        Case{"exact decimals", "6.6", {3, 1}, "0.2", "0", "1", "0", nullptr, nullptr, 1, 1, "2.2", "2.2", "2", 2,
             2},
        // Without site settings nothing is ordered; the floor and ceiling are still worked out.
        Case{"no mode", "180", kSix, "0", "0", "1", "2", nullptr, nullptr, 0, 1, "30", "90", "0", 0, 0}));

// The months of a period, exactly: whole calendar months, then the rest in days of its month;
// a period under a month counts as one.
TEST(ForOrderComputation, PeriodMonthsAreExact) {
    const auto fraction = [](QDate start, QDate end) {
        const MonthFraction m = domain::monthFraction(start, end);
        return std::pair{m.numerator, m.denominator};
    };
    EXPECT_EQ(fraction(QDate(2023, 8, 15), QDate(2024, 2, 15)), std::pair(qint64(6), qint64(1)));
    // 15 Sep to 25 Jan: 4 months and 10 days of the month from 15 Jan (31 days).
    EXPECT_EQ(fraction(QDate(2023, 9, 15), QDate(2024, 1, 25)), std::pair(qint64(4 * 31 + 10), qint64(31)));
    EXPECT_EQ(domain::monthsBetween(QDate(2023, 9, 15), QDate(2024, 1, 25)),
              Decimal(134).dividedBy(Decimal(31), Decimal::kMaxScale, inv::Rounding::HalfEven));
    const MonthFraction shortPeriod = domain::averagingMonths(QDate(2024, 1, 1), QDate(2024, 1, 20));
    EXPECT_EQ(std::pair(shortPeriod.numerator, shortPeriod.denominator), std::pair(qint64(1), qint64(1)));
}

}  // namespace
