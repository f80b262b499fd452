/*
 * Computes selling prices from a cost on exact decimals. The location's supply-price flag, read
 * from tbInvLocation, chooses between a fixed cost x 1.2 x 1.6 formula and mark-up plus optional
 * VAT. A non-zero step then rounds the price upward. The double entry points convert at the edges
 * and take the VAT rate from the global gVAT.
 */
#include "shell/pricing/SellingPrice.h"

#include "shell/SharedState.h"

namespace shell {

using inv::Decimal;

Decimal sellingPriceOf(const Decimal& cost, const Decimal& markupPercent,
                       const Decimal& roundingStep, bool addVAT, const Decimal& vatPercent,
                       bool supplyPriceFormula) {
    Decimal price;
    if (supplyPriceFormula) {
        // fromUnits(12, 1) is 1.2 and fromUnits(16, 1) is 1.6. For example, a cost of 10.00 gives
        // 19.20, and mark-up and VAT play no part.
        price = (cost * Decimal::fromUnits(12, 1) * Decimal::fromUnits(16, 1)).roundedHalfEven(2);
    } else {
        // fromUnits(1, 2) is 0.01, which turns the percent into a fraction. For example, cost 10
        // at 25 percent gives 12.50, and 12 percent VAT on that gives 14.00.
        price = (cost + cost * markupPercent * Decimal::fromUnits(1, 2)).roundedHalfEven(2);
        if (addVAT)
            price = (price + price * vatPercent * Decimal::fromUnits(1, 2)).roundedHalfEven(2);
    }
    // A zero step leaves the two-decimal price as it is.
    if (roundingStep.isZero())
        return price;
    return price.roundedUpToStep(roundingStep);
}

double ComputeSellingPrice(double cost, qint16 /*packing*/, double markupPercent,
                           double roundingStep, bool addVAT, const QString& locationId) {
    const bool supplyPriceFormula = IsPirvanPriceLocation(locationId);
    return sellingPriceOf(Decimal::fromDouble(cost), Decimal::fromDouble(markupPercent),
                          Decimal::fromDouble(roundingStep), addVAT, Decimal::fromDouble(gVAT),
                          supplyPriceFormula)
        .toDouble();
}

double RoundUpToStep(double value, double step) {
    return Decimal::fromDouble(value).roundedUpToStep(Decimal::fromDouble(step)).toDouble();
}

bool IsPirvanPriceLocation(const QString& locationId) {
    if (locationId.isEmpty())
        return false;
    const auto rs = SQLConnection().open(
        QStringLiteral("SELECT isPirvanPrice FROM tbInvLocation WHERE LocationID = ?"), {locationId});
    // A location missing from the table counts as not flagged.
    return !rs.isEmpty() && rs.flag(QStringLiteral("isPirvanPrice"));
}

}  // namespace shell
