#pragma once

#include "business/ForOrder.h"
#include "business/KeyedCollection.h"

namespace business {

// Order lines carried between the purchase-order window and the requisition picker.
class clsForOrderCollection : public KeyedCollection<ForOrder> {
public:
    // UnitCost is kept as its shortest text (no grouping).
    ForOrder& Add(const QString& ItemName, const QString& Generic, const QString& AccountCode,
                  const QString& ItemID, const QDateTime& StartDate, const QDateTime& EndDate,
                  const inv::Decimal& Packing, const inv::Decimal& BOH, const inv::Decimal& AMC,
                  const inv::Decimal& SSL, const inv::Decimal& IT, const inv::Decimal& ForOrderByPiece,
                  const inv::Decimal& ForOrder, int Percent, const inv::Decimal& POQuantity,
                  const QString& PONumber, int intRIVRecordNumber, const QString& strOrigItemID,
                  const QString& sKey, const inv::Decimal& UnitCost, int SequenceNumber);
};

// The run's collection, created empty on first use.
clsForOrderCollection& gForOrderCollection();

}  // namespace business
