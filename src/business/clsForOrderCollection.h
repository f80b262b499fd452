#pragma once

#include "business/ForOrder.h"
#include "business/KeyedCollection.h"

namespace business {

// Order lines carried between the purchase-order window and the requisition picker.
class clsForOrderCollection : public KeyedCollection<ForOrder> {
public:
    // UnitCost is kept as its shortest text (up to 15 significant digits, no grouping).
    ForOrder& Add(const QString& ItemName, const QString& Generic, const QString& AccountCode,
                  const QString& ItemID, const QDateTime& StartDate, const QDateTime& EndDate,
                  double Packing, double BOH, double AMC, double SSL, double IT,
                  double ForOrderByPiece, double ForOrder, int Percent, double POQuantity,
                  const QString& PONumber, int intRIVRecordNumber, const QString& strOrigItemID,
                  const QString& sKey, double UnitCost, int SequenceNumber);
};

// The run's collection, created empty on first use.
clsForOrderCollection& gForOrderCollection();

}  // namespace business
