#pragma once

#include <QDateTime>
#include <QString>

namespace business {

// One row chosen on the For Order chart, carried to the requisition entry window.
struct GenericObject {
    bool GenericOrBrand = false;  // true for a generic row, false for a brand (item) row
    double ListCost = 0;
    QString UOM_ID;
    QString UOM;
    double ForOrderQuantity = 0;
    double IT = 0;
    double AMC = 0;
    double BOH = 0;
    int LastDeliveryQuantity = 0;  // whole units; deliveries above 32767 fit
    QDateTime LastDeliveryDate;
    QString GLCode;  // the generic's GL code, or the item code on a brand row
    QString GenericName;
    double DT = 0;
    double SSL = 0;
    int Packing = 0;
};

}  // namespace business
