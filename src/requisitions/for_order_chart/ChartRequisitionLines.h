#pragma once

#include "business/GenericObject.h"
#include "requisitions/RequisitionLine.h"

namespace requisitions {

// The requisition line of one row ordered on the For Order chart: a brand's item, or a generic's
// own line under its GL code (generic set), which the order side fills from the generic's brands.
// Its quantity is the chart's For Order, in the item's own unit as the line counts.
RequisitionLine requisitionLineFromChart(const business::GenericObject& ordered);

}  // namespace requisitions
