/*
 * Tests the decimal type: parsing text, converting from and to doubles, exact arithmetic, rounding
 * under each rounding mode, text with a fixed number of decimals, and rounding up to whole units.
 * A helper parses a literal and records a failure when the text is rejected, so the other tests
 * can build values inline. Rounding is checked by a parameterised suite. Each of its cases carries
 * a value, a number of decimals, a mode and the expected text, and is compared as text.
 */
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using inv::Decimal;
using inv::Rounding;

namespace {

// Parses a literal for the tests. A rejected text is reported as a failure that names it, and the
// test goes on with a default-constructed Decimal rather than stopping.
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

struct RoundCase {
    const char* value;
    int decimals;
    Rounding mode;
    const char* expected;
};
// Lets gtest name a failing parameter by its value, decimals and mode, with the mode printed as
// its integer, instead of printing the raw bytes of the struct.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value << " to " << c.decimals << " mode " << int(c.mode);
}

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, RoundsByItsRule) {
    const RoundCase& c = GetParam();
    // Compares text rather than Decimals, so the expected string also fixes the digits shown. For
    // example, "12" rounded to 2 decimals must stay "12", with no padding zeros.
    EXPECT_EQ(dec(c.value).rounded(c.decimals, c.mode).toString(), QString::fromLatin1(c.expected))
        << c.value;
}

// Worked cases for HalfEven: in 1.125 the dropped 5 is exactly half and the kept 2 is even, so it
// stays 1.12. In 1.375 the kept 7 is odd, so it goes to 1.38. In 1.1251 the dropped part is above
// half, so it goes up to 1.13 whatever the parity.
INSTANTIATE_TEST_SUITE_P(
    Rules, DecimalRounding,
    ::testing::Values(
        // Prices: halves to the even neighbour.
        RoundCase{"1.125", 2, Rounding::HalfEven, "1.12"},
        RoundCase{"1.375", 2, Rounding::HalfEven, "1.38"},
        RoundCase{"-1.125", 2, Rounding::HalfEven, "-1.12"},
        RoundCase{"1.1251", 2, Rounding::HalfEven, "1.13"},
        RoundCase{"2.5", 0, Rounding::HalfEven, "2"},
        RoundCase{"3.5", 0, Rounding::HalfEven, "4"},
        // Shown quantities: halves away from zero.
        RoundCase{"1.125", 2, Rounding::HalfAwayFromZero, "1.13"},
        RoundCase{"-1.125", 2, Rounding::HalfAwayFromZero, "-1.13"},
        RoundCase{"2.5", 0, Rounding::HalfAwayFromZero, "3"},
        RoundCase{"1.1249", 2, Rounding::HalfAwayFromZero, "1.12"},
        // Whole parts and packs.
        RoundCase{"-2.5", 0, Rounding::Floor, "-3"},
        RoundCase{"2.5", 0, Rounding::Floor, "2"},
        RoundCase{"-2.5", 0, Rounding::Ceiling, "-2"},
        RoundCase{"-0.25", 0, Rounding::Ceiling, "0"},
        RoundCase{"2.0001", 0, Rounding::Ceiling, "3"},
        RoundCase{"12", 2, Rounding::HalfEven, "12"}));

TEST(Decimal, DoublesConvertThroughTheirShortestText) {
    // 1.125 and 0.1 + 0.2 are not what they seem in binary; the decimal sees what is written.
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    // As a double, 1.005 lies just below 1.005 and would round down to 1.00. Going through its
    // shortest text gives exactly 1.005, which rounds half away from zero to 1.01.
    EXPECT_EQ(Decimal::fromDouble(1.005).roundedHalfAwayFromZero(2).toString(), "1.01");
    EXPECT_EQ((Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)).toString(), "0.3");
    // Very small and very large doubles come out as plain digits, with no exponent.
    EXPECT_EQ(Decimal::fromDouble(1e-7).toString(), "0.0000001");
    EXPECT_EQ(Decimal::fromDouble(1.5e12).toString(), "1500000000000");
    // Negative zero prints as "0", with no minus sign.
    EXPECT_EQ(Decimal::fromDouble(-0.0).toString(), "0");
    EXPECT_DOUBLE_EQ(Decimal::fromDouble(12.444).toDouble(), 12.444);
    // NaN has no decimal text, so the conversion throws inv::Error.
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), inv::Error);
}

TEST(Decimal, ParsesPlainTextOnly) {
    // Spaces around the number are accepted and trailing zeros are dropped from the text. A
    // leading point with no whole digit is also accepted.
    EXPECT_EQ(dec(" -0.250 ").toString(), "-0.25");
    EXPECT_EQ(dec(".5").toString(), "0.5");
    EXPECT_EQ(dec("1.5e3").toString(), "1500");
    EXPECT_EQ(dec("25E-1").toString(), "2.5");
    for (const char* bad : {"", "-", "1,5", "1.2.3", "abc", "1e", "1x"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
    // Decimals past the 18th are rounded half to even.
    EXPECT_EQ(dec("0.0000000000000000125").toString(), "0.000000000000000012");
    EXPECT_EQ(dec("0.0000000000000000135").toString(), "0.000000000000000014");
}

TEST(Decimal, ArithmeticIsExact) {
    // 10.37 × 20 × 0.01 is exactly 2.074, and the product keeps no trailing zeros.
    EXPECT_EQ((dec("10.37") * dec("20") * dec("0.01")).toString(), "2.074");
    EXPECT_EQ((dec("1.5") - dec("2.25")).toString(), "-0.75");
    // Equality compares values, not scale: 1.50 equals 1.5.
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-2"), dec("1.99"));
    EXPECT_GT(dec("10.05"), dec("10.049999"));
    EXPECT_EQ(dec("10").dividedBy(dec("3"), 4, Rounding::HalfEven).toString(), "3.3333");
    // -25 / 10 is -2.5. Ceiling moves it toward plus infinity, so the result is -2.
    EXPECT_EQ(dec("-25").dividedBy(dec("10"), 0, Rounding::Ceiling).toString(), "-2");
    // A default-constructed Decimal as the divisor throws inv::Error.
    EXPECT_THROW(dec("1").dividedBy(Decimal(), 2, Rounding::HalfEven), inv::Error);
    // The product 10^20 × 10^20 = 10^40 throws inv::Error rather than returning a value.
    EXPECT_THROW(dec("100000000000000000000") * dec("100000000000000000000"), inv::Error);
}

TEST(Decimal, FixedTextHasItsDecimalsAndRoundsHalvesAway) {
    EXPECT_EQ(dec("2.345").toFixed(2), "2.35");
    EXPECT_EQ(dec("-2.345").toFixed(2), "-2.35");
    EXPECT_EQ(dec("12").toFixed(2), "12.00");
    // -0.001 at 2 decimals rounds to zero and prints with no minus sign.
    EXPECT_EQ(dec("-0.001").toFixed(2), "0.00");
    // 0.5 at 0 decimals goes half away from zero to 1, where HalfEven would give 0.
    EXPECT_EQ(dec("0.5").toFixed(0), "1");
}

TEST(Decimal, WholeUnitsRoundUpTowardsPlusInfinity) {
    // 25 pieces in packs of 12 is about 2.08, rounded up to 3 packs. -25 in tens is -2.5, which
    // rounds up toward plus infinity to -2. A pack size of 0 leaves the quantity as it is.
    EXPECT_DOUBLE_EQ(inv::wholeUnits(25.0, 12), 3);
    EXPECT_DOUBLE_EQ(inv::wholeUnits(-25.0, 10), -2);
    EXPECT_DOUBLE_EQ(inv::wholeUnits(25.0, 0), 25);
    // 3.6 pieces a month for 10 months: 36 exactly, not 36.00000000000001 (4 packs of 12).
    EXPECT_DOUBLE_EQ(inv::wholeUnits(dec("3.6") * Decimal(10), 12).toDouble(), 3);
    // Without a size: the quantity itself up to a whole unit.
    EXPECT_DOUBLE_EQ(inv::wholeUnits(dec("4.2")).toDouble(), 5);
    // -2.5 rounds toward plus infinity to -2, not away from zero to -3.
    EXPECT_DOUBLE_EQ(inv::wholeUnits(dec("-2.5")).toDouble(), -2);
    // 3.3 × 3 is exactly 9.9 in decimal and rounds up to 10. 0.1 × 30 is exactly 3, so no extra
    // unit is added.
    EXPECT_DOUBLE_EQ(inv::wholeUnits(dec("3.3") * Decimal(3)).toDouble(), 10);
    EXPECT_DOUBLE_EQ(inv::wholeUnits(dec("0.1") * Decimal(30)).toDouble(), 3);
}

}  // namespace
