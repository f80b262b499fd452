/*
 * Works out order quantities from the average consumption or the minimum stock. ComputePOForOrder
 * takes quantityToOrder's figure and either leaves it as it is or raises it to a whole unit.
 */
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

Decimal ComputePOForOrder(const Decimal& averageConsumption, const Decimal& minimumStock, const Decimal& months,
                          const Decimal& onHand, bool roundToWholeUnits, bool byMinimumStock) {
    const Decimal quantity = quantityToOrder(averageConsumption, minimumStock, months, onHand, byMinimumStock);
    // The rounding goes towards positive infinity, so 2.1 gives 3.
    return roundToWholeUnits ? inv::wholeUnits(quantity) : quantity;
}

}  // namespace domain
