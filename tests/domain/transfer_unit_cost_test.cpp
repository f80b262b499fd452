/*
 * Checks transferUnitCost on a table of named cases. Each case builds the input struct from a
 * parsed list cost and mark-up plus the supply-price, per-piece and packing settings. The case
 * names become the gtest test names through the instantiation's name generator. A null expected
 * value means the result must be empty; otherwise the result is compared as text fixed at four
 * decimals.
 */
#include "domain/TransferUnitCost.h"

#include <gtest/gtest.h>

namespace {

struct CostCase {
    const char* name;
    const char* listCost;
    const char* markup;
    bool supplyPrice;
    bool perPiece;
    int packing;
    const char* expected;  // nullptr: no cost can be worked out
};

class TransferUnitCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(TransferUnitCostTest, FirstRuleThatApplies) {
    const CostCase& c = GetParam();
    // Parse results are dereferenced with *, so each literal in the table must parse.
    const auto cost = domain::transferUnitCost({.listCost = *inv::Decimal::parse(QString::fromLatin1(c.listCost)),
                                                  .markupPercent = *inv::Decimal::parse(QString::fromLatin1(c.markup)),
                                                  .supplyPrice = c.supplyPrice,
                                                  .perPiece = c.perPiece,
                                                  .packing = c.packing});
    if (!c.expected) {
        EXPECT_FALSE(cost.has_value());
        return;
    }
    ASSERT_TRUE(cost.has_value());
    // Compares at four decimals: in the per-piece case, 0.0009 over a packing of 2 is 0.00045 and
    // must show as 0.0005.
    EXPECT_EQ(cost->toFixed(4), QLatin1String(c.expected));
}

// The supply price wins over mark-up: 100 gives 192 with or without 10 percent. Per piece then
// divides by the packing, so 192 over 3 gives 64. A packing of 0 gives no cost only when per-piece
// applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferUnitCostTest,
    ::testing::Values(
        CostCase{"ListCostAlone", "50", "0", false, false, 10, "50.0000"},
        CostCase{"MarkUp", "50", "10", false, false, 10, "55.0000"},
        CostCase{"SupplyPriceLocation", "100", "0", true, false, 10, "192.0000"},
        CostCase{"SupplyPriceBeforeMarkUp", "100", "10", true, false, 10, "192.0000"},
        CostCase{"FractionOfACent", "0.33333", "12.5", false, false, 1, "0.3750"},
        CostCase{"PerPieceSite", "120", "0", false, true, 12, "10.0000"},
        CostCase{"PerPieceWithMarkUp", "120", "10", false, true, 12, "11.0000"},
        CostCase{"PerPieceSupplyPrice", "100", "0", true, true, 3, "64.0000"},
        CostCase{"PerPieceRoundsHalfAway", "0.0009", "0", false, true, 2, "0.0005"},
        CostCase{"PerPieceWithoutPacking", "120", "0", false, true, 0, nullptr},
        CostCase{"PackingIgnoredElsewhere", "120", "0", false, false, 0, "120.0000"}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

}  // namespace
