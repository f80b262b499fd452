/*
 * Builds a GenericObject from one For Order chart row's values and appends it to a keyed
 * collection. gColGeneric reaches one instance shared by the whole process.
 */
#include "business/colGeneric.h"


namespace business {

GenericObject& colGeneric::Add(const QString& GenericName, const QString& GLCode,
                               const QDateTime& LastDeliveryDate, const inv::Decimal& LastDeliveryQuantity,
                               const inv::Decimal& BOH, const inv::Decimal& AMC, const inv::Decimal& IT,
                               const inv::Decimal& ForOrderQuantity, const QString& strUOM,
                               const QString& strUOM_ID, const inv::Decimal& dblListCost, bool blnGenericOrBrand,
                               const inv::Decimal& dblDT, const inv::Decimal& dblSSL, int intPacking,
                               const QString& sKey) {
    GenericObject member;
    member.GenericName = GenericName;
    member.GLCode = GLCode;
    member.LastDeliveryDate = LastDeliveryDate;
    // Rounding to zero places before taking the units makes 2.5 give 2 and 3.5 give 4; the result
    // is then narrowed to int.
    member.LastDeliveryQuantity = int(LastDeliveryQuantity.roundedHalfEven(0).units());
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
    // sKey is passed through unchanged, and the header defaults it to an empty QString.
    return append(std::move(member), sKey);
}

colGeneric& gColGeneric() {
    // A function-local static is built on the first call, and concurrent first calls do not race
    // to build it; every caller gets the same object until the program exits.
    static colGeneric collection;
    return collection;
}

}  // namespace business
