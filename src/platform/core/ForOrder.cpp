/*
 * Computes an item's floor, ceiling and order quantity from its consumption, stock and hand-set
 * limits, and converts a quantity into whole packs.
 */
#include "platform/core/ForOrder.h"

#include <algorithm>

namespace inv {

ForOrderFigures computeForOrder(const ForOrderInputs& in, int mode) {
    ForOrderFigures figures;
    figures.floor = in.isFloor ? in.manualFloor : in.leadTime * in.amc;
    figures.ceiling = in.isCeiling ? in.manualCeiling : in.safetyMonths * in.amc + figures.floor;
    if (mode != UpToFloor && mode != UpToCeiling)
        return figures;
    const Decimal target = mode == UpToFloor ? figures.floor : figures.ceiling;
    // A negative stock counts as 0: with a ceiling of 100, 30 in transit and -5 on hand, the
    // result is 70.
    figures.quantity = target - (in.inTransit + std::max(in.onHand, Decimal(0)));
    return figures;
}

Decimal forOrderPacks(const Decimal& quantity, int packing) { return wholeUnits(quantity, packing); }

}  // namespace inv
