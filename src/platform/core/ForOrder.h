#pragma once

#include "platform/core/Decimal.h"

namespace inv {

// The For Order computation of one item at one location: what the For Order chart, the detail
// window, the requisition window, the order window's For Order list and the For Order reports
// show. Every quantity counts the item's own unit (the one its stock, the order lines and the
// requisition lines count); the packs are only shown.

// The computation mode of the site: 2 when it orders up to the ceiling (MinimumOrAverage set),
// 1 up to the floor; 0 without site settings, when nothing is ordered.
enum ForOrderMode { NoForOrder = 0, UpToFloor = 1, UpToCeiling = 2 };

struct ForOrderInputs {
    Decimal amc;           // average monthly consumption over the period
    Decimal onHand;        // BOH
    Decimal inTransit;     // IT: ordered, not yet received
    Decimal leadTime;      // LT: months of consumption that make the floor
    Decimal safetyMonths;  // SSLMonths: months of consumption above the floor that make the ceiling
    bool isFloor = false;  // the floor is set by hand
    Decimal manualFloor;
    bool isCeiling = false;  // the ceiling is set by hand
    Decimal manualCeiling;
};

struct ForOrderFigures {
    Decimal floor;    // ManualFloor when set by hand, else LT x AMC
    Decimal ceiling;  // ManualCeiling when set by hand, else SSLMonths x AMC + floor
    // The quantity to order: the mode's target less what is in transit and on hand (a stock below
    // 0 counting as 0, what is in transit as it stands). Not rounded; 0 or below when nothing is
    // to be ordered; 0 in any mode other than 1 and 2.
    Decimal quantity;
};

ForOrderFigures computeForOrder(const ForOrderInputs& inputs, int mode);

// The quantity to order in whole packs of `packing` (0 counts as 1), up to the next whole pack
// (-2.5 packs gives -2).
Decimal forOrderPacks(const Decimal& quantity, int packing);

}  // namespace inv
