#pragma once

#include "platform/core/Decimal.h"

#include <QtGlobal>

namespace domain {

// The order quantities of the For Order computation and of a purchase-order line, in the unit
// the item's stock counts (its own).

// The quantity to order to cover `months` months of an item: by minimum stock, minimumStock x
// months less the stock on hand (a stock below 0 counting as 0); otherwise averageConsumption x
// months less the stock on hand as it stands. Not rounded; below 0 when the stock covers more.
inv::Decimal quantityToOrder(const inv::Decimal& averageConsumption, const inv::Decimal& minimumStock,
                             const inv::Decimal& months, const inv::Decimal& onHand, bool byMinimumStock);

// Quantity to order for one item at one location (For Order). Floor = ManualFloor when IsFloor,
// else LT x AMC; ceiling = ManualCeiling when IsCeiling, else SSLMonths x AMC + floor. Mode 1
// aims at the floor, mode 2 at the ceiling, any other mode gives 0. Result = target - (IT + BOH),
// a negative BOH counting as 0; not rounded, may be negative. SSL takes no part.
double ComputeForOrder(double AMC, double BOH, double IT, double SSL, double LT, double SSLMonths,
                       int computationMode, bool IsFloor, bool IsCeiling, double ManualFloor,
                       double ManualCeiling);

// Pieces to whole packs: quantity / packing (0 counts as 1), up to the next whole number
// (-2.5 gives -2).
double CountPacks(double quantity, qint16 packing);

// Quantity to order on a purchase-order line: quantityToOrder of the figures, up to a whole
// unit when roundToWholeUnits (-2.5 gives -2), else as it comes (fractional or below 0).
double ComputePOForOrder(double averageConsumption, double minimumStock, double months,
                         double onHand, bool roundToWholeUnits, bool byMinimumStock);

}  // namespace domain
