#pragma once

#include <QDateTime>
#include <QString>

namespace business {

// One requisition line handed to a purchase order (or one of the order's own lines handed to
// the requisition picker).
struct ForOrder {
    QString UnitCost;  // the cost as text ("12.5", "0")
    QString OrigItemID;
    int RIVRecordNumber = 0;
    QString PONumber;
    double POQty = 0;
    int Percent = 0;
    double ForOrderQuantity = 0;
    double ForOrderByPiece = 0;
    double IT = 0;
    double SSL = 0;
    double AMC = 0;
    double BOH = 0;
    double Packing = 0;
    QDateTime EndDate;
    QDateTime StartDate;
    QString ItemID;
    QString AccountCode;
    QString Generic;
    QString ItemName;
    int SequenceNumber = 0;
};

}  // namespace business
