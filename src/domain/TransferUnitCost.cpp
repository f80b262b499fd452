/*
 * Prices one transferred unit from a TransferCostBasis. It first picks the cost rule, then either
 * divides by the packing or just rounds, always to kCostDecimals.
 */
#include "domain/TransferUnitCost.h"

namespace domain {

namespace {
constexpr int kCostDecimals = 4;
}

std::optional<inv::Decimal> transferUnitCost(const TransferCostBasis& basis) {
    if (basis.perPiece && basis.packing <= 0)
        return std::nullopt;
    inv::Decimal cost = basis.listCost;
    if (basis.supplyPrice)
        cost = basis.listCost * inv::Decimal::fromUnits(192, 2);
    else if (!basis.markupPercent.isZero())
        cost = basis.listCost + basis.listCost * basis.markupPercent * inv::Decimal::fromUnits(1, 2);
    if (basis.perPiece)
        return cost.dividedBy(basis.packing, kCostDecimals, inv::Rounding::HalfAwayFromZero);
    return cost.roundedHalfAwayFromZero(kCostDecimals);
}

}  // namespace domain
