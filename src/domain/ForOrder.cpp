#include "domain/ForOrder.h"

#include <algorithm>

namespace domain {

using inv::Decimal;

ForOrderFigures computeForOrder(const ForOrderInputs& in, int mode) {
    // Every figure times the months' numerator n, so that the AMC (consumed x d / n) stays exact
    // and the one division comes last.
    const Decimal n(in.months.numerator);
    const Decimal perMonth = in.consumed * Decimal(in.months.denominator);
    const Decimal floor = in.isFloor ? in.manualFloor * n : in.leadTime * perMonth;
    const Decimal ceiling = in.isCeiling ? in.manualCeiling * n : in.safetyMonths * perMonth + floor;
    const auto shown = [&](const Decimal& times) { return times.dividedBy(n, kShownScale, inv::Rounding::HalfEven); };
    ForOrderFigures figures;
    figures.floor = shown(floor);
    figures.ceiling = shown(ceiling);
    if (mode != UpToFloor && mode != UpToCeiling)
        return figures;
    const Decimal need = (mode == UpToFloor ? floor : ceiling) - (in.inTransit + std::max(in.onHand, Decimal(0))) * n;
    figures.need = shown(need);
    figures.quantity = need.dividedBy(n, 0, inv::Rounding::Ceiling);
    return figures;
}

Decimal forOrderPacks(const Decimal& quantity, int packing) { return inv::wholeUnits(quantity, packing); }

}  // namespace domain
