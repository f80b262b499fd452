#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace business {

// One requisition line handed to a purchase order (or one of the order's own lines handed to
// the requisition picker). Quantities are exact decimals in the item's own unit, as the lines
// they come from hold them.
struct ForOrder {
    QString UnitCost;  // the cost as text ("12.5", "0")
    QString OrigItemID;
    int RIVRecordNumber = 0;
    QString PONumber;
    inv::Decimal POQty;
    int Percent = 0;
    inv::Decimal ForOrderQuantity;
    inv::Decimal ForOrderByPiece;
    inv::Decimal IT;
    inv::Decimal SSL;
    inv::Decimal AMC;
    inv::Decimal BOH;
    inv::Decimal Packing;
    QDateTime EndDate;
    QDateTime StartDate;
    QString ItemID;
    QString AccountCode;
    QString Generic;
    QString ItemName;
    int SequenceNumber = 0;
    inv::Decimal RIVQty;  // what the requisition line asked for when the picker read it
};

}  // namespace business
