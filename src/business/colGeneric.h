#pragma once

#include "business/GenericObject.h"
#include "business/KeyedCollection.h"

namespace business {

// The chosen rows of the For Order chart, in the chart's order.
class colGeneric : public KeyedCollection<GenericObject> {
public:
    // The last delivery quantity is rounded to a whole number, halves to the even one.
    GenericObject& Add(const QString& GenericName, const QString& GLCode,
                       const QDateTime& LastDeliveryDate, const inv::Decimal& LastDeliveryQuantity,
                       const inv::Decimal& BOH, const inv::Decimal& AMC, const inv::Decimal& IT,
                       const inv::Decimal& ForOrderQuantity, const QString& strUOM, const QString& strUOM_ID,
                       const inv::Decimal& dblListCost, bool blnGenericOrBrand, const inv::Decimal& dblDT,
                       const inv::Decimal& dblSSL, int intPacking, const QString& sKey = QString());
};

// The run's collection, created empty on first use.
colGeneric& gColGeneric();

}  // namespace business
