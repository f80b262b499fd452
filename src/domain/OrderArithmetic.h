#pragma once

#include "platform/core/Decimal.h"

namespace domain {

// The order quantities of the For Order computation and of a purchase-order line, in the unit
// the item's stock counts (its own).

// The quantity to order to cover `months` months of an item: by minimum stock, minimumStock x
// months less the stock on hand (a stock below 0 counting as 0); otherwise averageConsumption x
// months less the stock on hand as it stands. Not rounded; below 0 when the stock covers more.
inv::Decimal quantityToOrder(const inv::Decimal& averageConsumption, const inv::Decimal& minimumStock,
                             const inv::Decimal& months, const inv::Decimal& onHand, bool byMinimumStock);

// Quantity to order on a purchase-order line: quantityToOrder of the figures, up to a whole
// unit when roundToWholeUnits (-2.5 gives -2), else as it comes (fractional or below 0).
inv::Decimal ComputePOForOrder(const inv::Decimal& averageConsumption, const inv::Decimal& minimumStock,
                               const inv::Decimal& months, const inv::Decimal& onHand, bool roundToWholeUnits,
                               bool byMinimumStock);

}  // namespace domain
