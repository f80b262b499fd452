#include "domain/OrderArithmetic.h"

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
    if (computationMode != 1 && computationMode != 2)
        return 0;
    const Decimal amc = Decimal::fromDouble(AMC);
    const Decimal floor = IsFloor ? Decimal::fromDouble(ManualFloor) : Decimal::fromDouble(LT) * amc;
    const Decimal target = computationMode == 1 ? floor
                           : IsCeiling          ? Decimal::fromDouble(ManualCeiling)
                                                : Decimal::fromDouble(SSLMonths) * amc + floor;
    const Decimal onHand = std::max(Decimal::fromDouble(BOH), Decimal(0));
    return (target - (Decimal::fromDouble(IT) + onHand)).toDouble();
}

double CountPacks(double quantity, qint16 packing) { return inv::wholeUnits(quantity, packing); }

double ComputePOForOrder(double averageConsumption, double minimumStock, double months, double onHand,
                         bool roundToWholeUnits, bool byMinimumStock) {
    const Decimal quantity =
        quantityToOrder(Decimal::fromDouble(averageConsumption), Decimal::fromDouble(minimumStock),
                        Decimal::fromDouble(months), Decimal::fromDouble(onHand), byMinimumStock);
    return (roundToWholeUnits ? inv::wholeUnits(quantity) : quantity).toDouble();
}

}  // namespace domain
