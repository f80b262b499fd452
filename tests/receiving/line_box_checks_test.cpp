/*
 * Runs table-driven checks on the single-box validators (list cost, VAT, quantity, deal, discount,
 * delivery packing) and separately tests the expiry-date warning. Each BoxCase holds the validator
 * call with its arguments in a std::function, the expected tidied text, whether the entry is
 * refused, the refusal message, any confirmation question, and whether the line should be
 * recomputed. One parameterized test compares every BoxOutcome field, so each table row is a full
 * specification of one input. The instantiations only add rows.
 */
#include "receiving/LineBoxChecks.h"

#include <functional>
#include <gtest/gtest.h>

using namespace receiving;

namespace {

// Generic refusal text. A list cost that is not a number at all gets its own field-specific
// message instead.
const char* const kInvalid = "Invalid entry...";
// Expected whenever the typed list cost differs from the previous one passed as the second
// argument. This includes a negative entry that is then replaced by 0.00.
const char* const kListCostQuestion =
    "Warning! The List Cost has been changed from the previous delivery. Are you certain that it is correct?";
const char* const kPackingQuestion =
    "Warning! The packing has been changed from the previous delivery. Are you certain that it is correct?";

struct BoxCase {
    const char* name;
    std::function<BoxOutcome()> check;
    const char* text;  // afterwards
    bool refused;
    const char* message;
    const char* question;
    // Expected false whenever the box is left empty or blank, or the entry is refused; true only
    // when an accepted value was written back.
    bool recompute;
};
// Lets googletest print a failing case by its name instead of dumping the struct, which holds a
// std::function.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class LineBoxTable : public ::testing::TestWithParam<BoxCase> {};

// A failure names the exact field that differs. An empty expected message or question means the
// check must not produce one.
TEST_P(LineBoxTable, TidiesOrRefuses) {
    const BoxCase& c = GetParam();
    const BoxOutcome outcome = c.check();
    EXPECT_EQ(outcome.text, QString::fromLatin1(c.text));
    EXPECT_EQ(outcome.refused, c.refused);
    EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
    EXPECT_EQ(outcome.question, QString::fromLatin1(c.question));
    EXPECT_EQ(outcome.recompute, c.recompute);
}

// "12" comes back as "12." with the point kept, while "12.5" is left as is. Compared with a
// previous cost of "12", "13" asks and "-5" asks and becomes "0.00". "ABC" gets the List Cost
// message, but "12ABC" gets the generic one.
INSTANTIATE_TEST_SUITE_P(
    ListCost, LineBoxTable,
    ::testing::Values(
        BoxCase{"empty is accepted", [] { return checkListCost("", "12"); }, "", false, "", "", false},
        BoxCase{"the point stays", [] { return checkListCost("12", "12"); }, "12.", false, "", "", true},
        BoxCase{"decimals kept", [] { return checkListCost("12.5", "12.5"); }, "12.5", false, "", "", true},
        BoxCase{"a change asks", [] { return checkListCost("13", "12"); }, "13.", false, "", kListCostQuestion, true},
        BoxCase{"negative asks, then 0.00", [] { return checkListCost("-5", "12"); }, "0.00", false, "",
                kListCostQuestion, true},
        BoxCase{"no number", [] { return checkListCost("ABC", "12"); }, "ABC", true,
                "Invalid entry for List Cost.", "", false},
        BoxCase{"starts with a number", [] { return checkListCost("12ABC", "12"); }, "12ABC", true, kInvalid, "",
                false}));

// VAT is written with two decimals. "-0.4" stays as "-0.40", but "-0.6" is replaced by "0".
// "40000" shows that values past 16 bits are formatted normally. Blank input is returned untouched
// and triggers no recompute.
INSTANTIATE_TEST_SUITE_P(
    Vat, LineBoxTable,
    ::testing::Values(
        BoxCase{"two decimals", [] { return checkVat("12"); }, "12.00", false, "", "", true},
        BoxCase{"-0.4 rounds to 0 and stays", [] { return checkVat("-0.4"); }, "-0.40", false, "", "", true},
        BoxCase{"-0.6 becomes 0", [] { return checkVat("-0.6"); }, "0", false, "", "", true},
        BoxCase{"beyond 16 bits", [] { return checkVat("40000"); }, "40000.00", false, "", "", true},
        BoxCase{"blank", [] { return checkVat("  "); }, "  ", false, "", "", false},
        BoxCase{"no number", [] { return checkVat("X"); }, "X", true, kInvalid, "", false}));

// The second argument turns on correction mode, and the third is the quantity received. With 5
// received, a correction of 5 is accepted and 6 is refused, with the text left as typed.
INSTANTIATE_TEST_SUITE_P(
    Quantity, LineBoxTable,
    ::testing::Values(
        BoxCase{"blank becomes 0", [] { return checkQuantity(" ", false, inv::Decimal()); }, "0.00", false, "", "", true},
        BoxCase{"two decimals", [] { return checkQuantity("7", false, inv::Decimal()); }, "7.00", false, "", "", true},
        BoxCase{"no number", [] { return checkQuantity("7X", false, inv::Decimal()); }, "7X", true, kInvalid, "", false},
        BoxCase{"correction within what was received", [] { return checkQuantity("5", true, inv::Decimal(5)); }, "5.00",
                false, "", "", true},
        BoxCase{"correction above it", [] { return checkQuantity("6", true, inv::Decimal(5)); }, "6", true,
                "Correction entry is greater than quantity received.", "", false}));

// Deals are rounded to whole numbers: 2.6 becomes 3, a negative becomes "0", and 70000 is kept.
// Discounts get two decimals, but a negative one becomes "0" without decimals.
INSTANTIATE_TEST_SUITE_P(
    DealsAndDiscount, LineBoxTable,
    ::testing::Values(
        BoxCase{"deal -3 becomes 0", [] { return checkDeal("-3"); }, "0", false, "", "", true},
        BoxCase{"deal 2.6 becomes 3", [] { return checkDeal("2.6"); }, "3", false, "", "", true},
        BoxCase{"deal beyond 16 bits", [] { return checkDeal("70000"); }, "70000", false, "", "", true},
        BoxCase{"deal empty", [] { return checkDeal(""); }, "", false, "", "", false},
        BoxCase{"deal no number", [] { return checkDeal("A"); }, "A", true, kInvalid, "", false},
        BoxCase{"discount 5", [] { return checkDiscount("5"); }, "5.00", false, "", "", true},
        BoxCase{"discount negative", [] { return checkDiscount("-2"); }, "0", false, "", "", true}));

// The second argument is the product's packing. A delivery packing that ends up different from it
// asks: 0 is raised to 1, and 11.6 rounds to 12, against 10. A product packing that is not a
// number refuses even a valid typed value.
INSTANTIATE_TEST_SUITE_P(
    Packing, LineBoxTable,
    ::testing::Values(
        BoxCase{"as the product's", [] { return checkDeliveryPacking("10", "10"); }, "10", false, "", "", true},
        BoxCase{"0 becomes 1 and asks", [] { return checkDeliveryPacking("0", "10"); }, "1", false, "",
                kPackingQuestion, true},
        BoxCase{"rounded and asks", [] { return checkDeliveryPacking("11.6", "10"); }, "12", false, "",
                kPackingQuestion, true},
        BoxCase{"beyond 16 bits", [] { return checkDeliveryPacking("40000", "40000"); }, "40000", false, "", "",
                true},
        BoxCase{"product without a number", [] { return checkDeliveryPacking("10", ""); }, "10", true, kInvalid,
                "", false}));

// Dates are month/day/year. The warning appears for a date on or before the given day, not after
// it. The empty date mask gives no warning.
TEST(ExpiryWarning, OnlyForADateNotAfterTheServerDate) {
    const QDate today(2025, 3, 15);
    EXPECT_EQ(expiryWarning("03/15/2025", today), "Expiration date should be greater than current date.");
    EXPECT_EQ(expiryWarning("01/31/2024", today), "Expiration date should be greater than current date.");
    EXPECT_EQ(expiryWarning("03/16/2025", today), "");
    EXPECT_EQ(expiryWarning("  /  /    ", today), "");
}

}  // namespace
