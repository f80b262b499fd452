/*
 * Checks the domain's pricing, step-rounding, order-quantity and date helpers against tables of
 * worked cases. The parameterised suites feed one struct per case into a single TEST_P body, and
 * the PrintTo overloads give each case a readable label in gtest output. ComputePOForOrder instead
 * loops over a local table inside one plain test. Amounts are written as text and parsed through
 * dec, so they are compared as exact Decimals. The RoundUpToStep cases are the exception: that
 * helper works on double and is compared with EXPECT_DOUBLE_EQ.
 */
#include "domain/ConsumptionPeriod.h"
#include "domain/OrderArithmetic.h"
#include "domain/SellingPrice.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using inv::Decimal;

namespace {

// Unwraps the parse result with value(), so every literal in the tables below must be well-formed
// Decimal text.
Decimal dec(const char* text) { return Decimal::parse(QString::fromLatin1(text)).value(); }

// ---- Selling price arithmetic ----

struct PriceCase {
    const char* cost;
    // A percentage of the cost: "25" on a cost of 10 adds 2.5.
    const char* markup;
    // A step of "0" leaves the price rounded to two decimals only. A positive step then rounds up
    // to a multiple of it: with 0.05, 12.444 becomes 12.44 and then 12.45.
    const char* step;
    bool addVAT;
    bool supplyPriceFormula;
    const char* expected;
};
// Each case's own name (the test's name under ctest).
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "cost " << c.cost << " markup " << c.markup << " step " << c.step << (c.addVAT ? " VAT" : "")
        << (c.supplyPriceFormula ? " supply price" : "");
}

// Empty fixture that binds PriceCase to the parameterised test.
class SellingPriceArithmetic : public ::testing::TestWithParam<PriceCase> {};

TEST_P(SellingPriceArithmetic, FollowsTheRule) {
    const PriceCase& c = GetParam();
    // The VAT rate passed here is always 12, so every addVAT case expects 12 percent on top of the
    // marked-up price: 12.5 becomes 14.
    const Decimal price = domain::sellingPriceOf(dec(c.cost), dec(c.markup), dec(c.step), c.addVAT,
                                                dec("12"), c.supplyPriceFormula);
    // Streams the computed price as text so a failure shows the actual figure.
    EXPECT_EQ(price, dec(c.expected)) << price.toString().toStdString();
}

// The last supply-price cases show that the step still applies to that formula: 19.2 goes up to
// 19.25 with a step of 0.25. With no step, 0.6336 only rounds to 0.63.
INSTANTIATE_TEST_SUITE_P(
    Cases, SellingPriceArithmetic,
    ::testing::Values(
        PriceCase{"10", "25", "0", false, false, "12.5"},
        PriceCase{"10", "25", "0", true, false, "14"},  // 12.5 + 12% VAT
        PriceCase{"1.25", "10", "0", false, false, "1.38"},   // 1.375, half to even
        PriceCase{"1.25", "-10", "0", false, false, "1.12"},  // 1.125, half to even
        PriceCase{"10.37", "20", "0.05", false, false, "12.45"},  // 12.444 -> 12.44 -> 12.45
        PriceCase{"10", "20", "0.05", false, false, "12"},        // whole stays whole
        // VAT rounds again: 9.99 + 15% = 11.4885 -> 11.49; + 12% = 12.8688 -> 12.87.
        PriceCase{"9.99", "15", "0", true, false, "12.87"},
        // Supply price formula: cost x 1.2 x 1.6, mark-up and VAT ignored.
        PriceCase{"10", "25", "0", true, true, "19.2"},
        PriceCase{"10", "99", "0.25", false, true, "19.25"},
        PriceCase{"0.33", "0", "0", false, true, "0.63"}));  // 0.6336

// ---- RoundUpToStep ----

struct StepCase {
    // Doubles, unlike the Decimal cases above, because RoundUpToStep takes and returns double.
    double value;
    double step;
    double expected;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.value << " step " << c.step; }

class RoundUpToStepRule : public ::testing::TestWithParam<StepCase> {};

TEST_P(RoundUpToStepRule, GivesTheSmallestMultipleOfTheStepNotBelowTheFraction) {
    const StepCase& c = GetParam();
    // A result one step too high, such as 10.35 for 10.30, would fail here even with
    // EXPECT_DOUBLE_EQ's small tolerance.
    EXPECT_DOUBLE_EQ(domain::RoundUpToStep(c.value, c.step), c.expected)
        << c.value << " step " << c.step;
}

// The steps count from the whole part of the value. 10.96 with step 0.3 has the fraction 0.96, and
// the next multiple, 1.2, gives 11.2, where counting from zero would give 11.1. For -2.3 the whole
// part is -3, so the fraction 0.7 goes up to 0.75 and the result is -2.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundUpToStepRule,
    ::testing::Values(StepCase{12.00, 0.05, 12.00}, StepCase{12.00, 0.3, 12.00},
                      StepCase{12.01, 0.05, 12.05}, StepCase{12.96, 0.05, 13.00},
                      StepCase{11.73, 0.05, 11.75},
                      // Multiples of the step stay where they are (no binary drift).
                      StepCase{10.50, 0.05, 10.50}, StepCase{10.30, 0.05, 10.30},
                      StepCase{10.45, 0.05, 10.45}, StepCase{10.25, 0.05, 10.25},
                      StepCase{19.20, 0.25, 19.25}, StepCase{0.10, 0.1, 0.10},
                      // The steps start again at every whole number.
                      StepCase{10.96, 0.3, 11.2}, StepCase{10.2, 5, 15},
                      // The whole part of a negative value lies below it.
                      StepCase{-2.3, 0.25, -2.25}, StepCase{-2.0, 0.25, -2.0}));

// Both zero and a negative step must throw inv::Error. Reaching ADD_FAILURE means the call
// returned normally instead.
TEST(RoundUpToStep, RefusesAStepOfZeroOrBelow) {
    for (const double step : {0.0, -0.05}) {
        try {
            domain::RoundUpToStep(10.37, step);
            ADD_FAILURE() << "step " << step << " accepted";
        } catch (const inv::Error& e) {
            // Only the wording of the description is checked, not the error's type beyond
            // inv::Error.
            EXPECT_TRUE(e.description().contains(QLatin1String("greater than 0")));
        }
    }
}

// ---- ComputePOForOrder ----

// In the item's own unit, as its stock counts: rounded, up to a whole unit.
TEST(ComputePOForOrder, ByMinimumStockOrAverage) {
    // byMinimum chooses the minimum-stock rule over the average rule, and wholeUnits rounds the
    // result up to a whole unit.
    struct Case {
        const char *average, *minimum, *months, *onHand;
        bool wholeUnits, byMinimum;
        const char* expected;
    };
    // By minimum: 10 over 3 months is 30, less 4 on hand gives 26, and an on-hand of -4 counts as
    // 0, giving 30. By average: 10 over 2 months is 20, less -5 gives 25. With wholeUnits, 1.05
    // over 2 months is 2.1, which goes up to 3, and 0 less 2.5 is -2.5, which goes up to -2.
    for (const Case& c : {
             Case{"0", "10", "3", "-4", false, true, "30"}, Case{"0", "10", "3", "-4", true, true, "30"},
             Case{"0", "10", "3", "4", false, true, "26"}, Case{"0", "10", "3", "4", true, true, "26"},
             Case{"0", "10", "2", "5", true, true, "15"}, Case{"0", "10", "2", "-5", false, true, "20"},
             // By average a negative stock is subtracted unchanged.
             Case{"10", "0", "2", "-5", false, false, "25"}, Case{"10", "0", "2", "45", false, false, "-25"},
             Case{"10", "0", "2", "45", true, false, "-25"}, Case{"10", "0", "2", "25", true, false, "-5"},
             Case{"10", "0", "2", "0", true, false, "20"}, Case{"3.6", "0", "10", "0", true, false, "36"},
             // A fraction goes up to the next whole unit, also below 0.
             Case{"1.05", "0", "2", "0", true, false, "3"}, Case{"1.05", "0", "2", "0", false, false, "2.1"},
             Case{"0", "0", "2", "2.5", true, false, "-2"},
             // Exact: 0.1 x 3 less 0.2 is 0.1, as much as a unit that takes decimals needs.
             Case{"0.1", "0", "3", "0.2", false, false, "0.1"}})
        EXPECT_EQ(domain::ComputePOForOrder(dec(c.average), dec(c.minimum), dec(c.months), dec(c.onHand),
                                           c.wholeUnits, c.byMinimum),
                  dec(c.expected))
            << c.average << " " << c.minimum << " " << c.months << " " << c.onHand;
}

// ---- GetDateMonthsBack ----

struct MonthsBackCase {
    // As the cases expect, only "m" and "M" step back months. Any other text, the empty string
    // included, leaves the date as it is.
    const char* unit;
    // A count of zero or below also leaves the date unchanged.
    qint16 count;
    QDate from;
    QDate expected;
};
void PrintTo(const MonthsBackCase& c, std::ostream* os) {
    *os << c.unit << " " << c.count << " from " << c.from.toString(Qt::ISODate).toStdString();
}

class GetDateMonthsBackRule : public ::testing::TestWithParam<MonthsBackCase> {};

TEST_P(GetDateMonthsBackRule, StepsBackCalendarMonths) {
    const MonthsBackCase& c = GetParam();
    // A time of day other than midnight is fixed on the start, so the bare QDate expectation
    // checks only the calendar date.
    const QDateTime from(c.from, QTime(14, 35, 10));
    EXPECT_EQ(domain::GetDateMonthsBack(QString::fromLatin1(c.unit), c.count, from), c.expected);
}

// Days past the end of the target month clamp to its last day: the 31st stepped back into a 30-day
// month lands on the 30th. The 29th of a leap February stepped back 24 months lands on the 28th,
// but stepped back 6 months it keeps the 29th.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetDateMonthsBackRule,
    ::testing::Values(
        MonthsBackCase{"m", 7, QDate(2024, 3, 15), QDate(2023, 8, 15)},   // across a year end
        MonthsBackCase{"m", 1, QDate(2023, 5, 31), QDate(2023, 4, 30)},   // month end
        MonthsBackCase{"M", 1, QDate(2024, 3, 31), QDate(2024, 2, 29)},   // leap year
        MonthsBackCase{"m", 1, QDate(2023, 3, 31), QDate(2023, 2, 28)},
        MonthsBackCase{"m", 13, QDate(2025, 3, 29), QDate(2024, 2, 29)},
        MonthsBackCase{"m", 6, QDate(2024, 5, 31), QDate(2023, 11, 30)},
        MonthsBackCase{"m", 1, QDate(2024, 1, 10), QDate(2023, 12, 10)},
        MonthsBackCase{"m", 6, QDate(2024, 2, 29), QDate(2023, 8, 29)},
        MonthsBackCase{"m", 24, QDate(2024, 2, 29), QDate(2022, 2, 28)},
        // Nothing changes but the time of day.
        MonthsBackCase{"m", 0, QDate(2024, 3, 15), QDate(2024, 3, 15)},
        MonthsBackCase{"m", -2, QDate(2024, 3, 15), QDate(2024, 3, 15)},
        MonthsBackCase{"d", 7, QDate(2024, 3, 15), QDate(2024, 3, 15)},
        MonthsBackCase{"", 7, QDate(2024, 3, 15), QDate(2024, 3, 15)}));

}  // namespace
