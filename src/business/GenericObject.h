#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace business {

// One row chosen on the For Order chart, carried to the requisition entry window; its figures
// as the chart holds them.
struct GenericObject {
    bool GenericOrBrand = false;  // true for a generic row, false for a brand (item) row
    inv::Decimal ListCost;
    QString UOM_ID;
    QString UOM;
    inv::Decimal ForOrderQuantity;
    inv::Decimal IT;
    inv::Decimal AMC;
    inv::Decimal BOH;
    int LastDeliveryQuantity = 0;  // whole units; deliveries above 32767 fit
    QDateTime LastDeliveryDate;
    QString GLCode;  // the generic's GL code, or the item code on a brand row
    QString GenericName;
    inv::Decimal DT;
    inv::Decimal SSL;
    int Packing = 0;
};

}  // namespace business
