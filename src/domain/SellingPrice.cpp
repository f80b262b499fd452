/*
 * Computes selling prices on exact decimals. RoundUpToStep offers the same step rounding for
 * doubles by converting both values to Decimal and back.
 */
#include "domain/SellingPrice.h"

namespace domain {

using inv::Decimal;

Decimal sellingPriceOf(const Decimal& cost, const Decimal& markupPercent, const Decimal& roundingStep,
                       bool addVAT, const Decimal& vatPercent, bool supplyPriceFormula) {
    Decimal price;
    if (supplyPriceFormula) {
        // The mark-up and VAT play no part here. A cost of 10 gives 10 x 1.2 x 1.6 = 19.20.
        price = (cost * Decimal::fromUnits(12, 1) * Decimal::fromUnits(16, 1)).roundedHalfEven(2);
    } else {
        price = (cost + cost * markupPercent * Decimal::fromUnits(1, 2)).roundedHalfEven(2);
        if (addVAT)
            price = (price + price * vatPercent * Decimal::fromUnits(1, 2)).roundedHalfEven(2);
    }
    // A zero step keeps the two-decimal price, because roundedUpToStep would throw for it.
    if (roundingStep.isZero())
        return price;
    return price.roundedUpToStep(roundingStep);
}

double RoundUpToStep(double value, double step) {
    return Decimal::fromDouble(value).roundedUpToStep(Decimal::fromDouble(step)).toDouble();
}

}  // namespace domain
