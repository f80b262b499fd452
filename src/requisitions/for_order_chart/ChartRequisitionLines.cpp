/*
 * Fills a requisition line, field by field, from one entry ordered on the For Order chart.
 */
#include "requisitions/for_order_chart/ChartRequisitionLines.h"

#include <algorithm>

namespace requisitions {

RequisitionLine requisitionLineFromChart(const business::GenericObject& ordered) {
    RequisitionLine line;
    line.itemID = ordered.GLCode;
    line.description = ordered.GenericName;
    line.generic = ordered.GenericOrBrand;
    line.packing = inv::Decimal(ordered.Packing);
    line.qty = ordered.ForOrderQuantity;
    line.uomName = ordered.UOM;
    // The unit ID arrives as text; if it does not parse as a number, toLongLong gives 0.
    line.uom = ordered.UOM_ID.trimmed().toLongLong();
    line.unitCost = ordered.ListCost;
    line.boh = ordered.BOH;
    // A negative AMC is stored as 0.
    line.amc = std::max(ordered.AMC, inv::Decimal(0));
    line.dDate = ordered.LastDeliveryDate.date();
    line.dQty = inv::Decimal(ordered.LastDeliveryQuantity);
    line.dt = ordered.DT;
    line.ssl = ordered.SSL;
    return line;
}

}  // namespace requisitions
