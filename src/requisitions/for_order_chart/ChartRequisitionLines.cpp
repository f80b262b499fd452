#include "requisitions/for_order_chart/ChartRequisitionLines.h"

namespace requisitions {

RequisitionLine requisitionLineFromChart(const business::GenericObject& ordered) {
    const auto decimal = [](double value) { return inv::Decimal::fromDouble(value); };
    RequisitionLine line;
    line.itemID = ordered.GLCode;
    line.description = ordered.GenericName;
    line.generic = ordered.GenericOrBrand;
    line.packing = inv::Decimal(ordered.Packing);
    line.qty = decimal(ordered.ForOrderQuantity).roundedHalfEven(0);
    line.uomName = ordered.UOM;
    line.uom = ordered.UOM_ID.trimmed().toLongLong();
    line.unitCost = decimal(ordered.ListCost);
    line.boh = decimal(ordered.BOH);
    line.amc = ordered.AMC > 0 ? decimal(ordered.AMC) : inv::Decimal(0);
    line.dDate = ordered.LastDeliveryDate.date();
    line.dQty = inv::Decimal(ordered.LastDeliveryQuantity);
    line.dt = decimal(ordered.DT);
    line.ssl = decimal(ordered.SSL);
    return line;
}

}  // namespace requisitions
