#pragma once

#include "domain/ConsumptionPeriod.h"
#include "platform/core/Decimal.h"

namespace domain {

// The For Order computation of one item at one location: what the For Order chart, the detail
// window, the requisition window, the order window's For Order list and the For Order reports
// show. Every quantity counts the item's own unit (the one its stock, the order lines and the
// requisition lines count); the packs are only shown.

// The computation mode of the site: 2 when it orders up to the ceiling (MinimumOrAverage set),
// 1 up to the floor; 0 without site settings, when nothing is ordered.
enum ForOrderMode { NoForOrder = 0, UpToFloor = 1, UpToCeiling = 2 };

struct ForOrderInputs {
    inv::Decimal consumed;  // what the period's withdrawals took
    MonthFraction months;   // the months of the period (one at least): consumed / months is the AMC
    inv::Decimal onHand;    // BOH
    inv::Decimal inTransit; // IT: ordered, not yet received
    inv::Decimal leadTime;  // LT: months of consumption that make the floor
    inv::Decimal safetyMonths;  // SSLMonths: months of consumption above the floor that make the ceiling
    bool isFloor = false;       // the floor is set by hand
    inv::Decimal manualFloor;
    bool isCeiling = false;  // the ceiling is set by hand
    inv::Decimal manualCeiling;
};

struct ForOrderFigures {
    // ManualFloor when set by hand, else LT x AMC; ManualCeiling when set by hand, else
    // SSLMonths x AMC + floor. To be shown: to kShownScale decimals.
    inv::Decimal floor;
    inv::Decimal ceiling;
    // What the mode's target lacks: the target less what is in transit and on hand (a stock
    // below 0 counting as 0, what is in transit as it stands); below 0 when nothing is to be
    // ordered; 0 in any mode other than 1 and 2. To be shown: to kShownScale decimals.
    inv::Decimal need;
    // The For Order quantity: the exact need up to the next whole unit (-2.5 gives -2), the
    // units an order line takes and every window and report shows.
    inv::Decimal quantity;
};

// The decimals of the figures that are only shown (floor, ceiling, need).
inline constexpr int kShownScale = 10;

// Worked out on the exact figures: the AMC is never rounded on the way, the need is divided by
// the period's months once and rounded once, at the end.
ForOrderFigures computeForOrder(const ForOrderInputs& inputs, int mode);

// The quantity to order in whole packs of `packing` (0 counts as 1), up to the next whole pack
// (-2.5 packs gives -2).
inv::Decimal forOrderPacks(const inv::Decimal& quantity, int packing);

}  // namespace domain
