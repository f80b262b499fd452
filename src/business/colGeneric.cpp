#include "business/colGeneric.h"

#include <cmath>

namespace business {

GenericObject& colGeneric::Add(const QString& GenericName, const QString& GLCode,
                               const QDateTime& LastDeliveryDate, double LastDeliveryQuantity,
                               double BOH, double AMC, double IT, double ForOrderQuantity,
                               const QString& strUOM, const QString& strUOM_ID, double dblListCost,
                               bool blnGenericOrBrand, double dblDT, double dblSSL, int intPacking,
                               const QString& sKey) {
    GenericObject member;
    member.GenericName = GenericName;
    member.GLCode = GLCode;
    member.LastDeliveryDate = LastDeliveryDate;
    // std::nearbyint rounds halves to the even neighbour (the default rounding mode).
    member.LastDeliveryQuantity = int(std::nearbyint(LastDeliveryQuantity));
    member.BOH = BOH;
    member.AMC = AMC;
    member.IT = IT;
    member.ForOrderQuantity = ForOrderQuantity;
    member.UOM = strUOM;
    member.UOM_ID = strUOM_ID;
    member.ListCost = dblListCost;
    member.GenericOrBrand = blnGenericOrBrand;
    member.DT = dblDT;
    member.SSL = dblSSL;
    member.Packing = intPacking;
    return append(std::move(member), sKey);
}

colGeneric& gColGeneric() {
    static colGeneric collection;
    return collection;
}

}  // namespace business
