#include "domain/OrderArithmetic.h"

#include "domain/ForOrder.h"

#include <algorithm>

namespace domain {

using inv::Decimal;

Decimal quantityToOrder(const Decimal& averageConsumption, const Decimal& minimumStock, const Decimal& months,
                        const Decimal& onHand, bool byMinimumStock) {
    if (byMinimumStock)
        return minimumStock * months - std::max(onHand, Decimal(0));
    return averageConsumption * months - onHand;
}

double ComputeForOrder(double AMC, double BOH, double IT, double /*SSL*/, double LT, double SSLMonths,
                       int computationMode, bool IsFloor, bool IsCeiling, double ManualFloor,
                       double ManualCeiling) {
    const auto exact = [](double value) { return Decimal::fromDouble(value); };
    // The AMC handed in is one month's consumption.
    return computeForOrder({.consumed = exact(AMC), .months = {}, .onHand = exact(BOH), .inTransit = exact(IT),
                            .leadTime = exact(LT), .safetyMonths = exact(SSLMonths), .isFloor = IsFloor,
                            .manualFloor = exact(ManualFloor), .isCeiling = IsCeiling,
                            .manualCeiling = exact(ManualCeiling)},
                           computationMode)
        .need.toDouble();
}

double CountPacks(double quantity, qint16 packing) {
    return forOrderPacks(Decimal::fromDouble(quantity), packing).toDouble();
}

double ComputePOForOrder(double averageConsumption, double minimumStock, double months, double onHand,
                         bool roundToWholeUnits, bool byMinimumStock) {
    const Decimal quantity =
        quantityToOrder(Decimal::fromDouble(averageConsumption), Decimal::fromDouble(minimumStock),
                        Decimal::fromDouble(months), Decimal::fromDouble(onHand), byMinimumStock);
    return (roundToWholeUnits ? inv::wholeUnits(quantity) : quantity).toDouble();
}

}  // namespace domain
