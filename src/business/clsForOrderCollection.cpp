/*
 * Builds order lines from the purchase-order window's values and keeps them in a keyed collection.
 * Add copies each argument into a fresh ForOrder and stores it under sKey through the base append.
 * It then returns the reference append gives. gForOrderCollection hands out the single collection
 * the run shares between windows.
 */
#include "business/clsForOrderCollection.h"

namespace business {

ForOrder& clsForOrderCollection::Add(const QString& ItemName, const QString& Generic,
                                     const QString& AccountCode, const QString& ItemID,
                                     const QDateTime& StartDate, const QDateTime& EndDate,
                                     const inv::Decimal& Packing, const inv::Decimal& BOH,
                                     const inv::Decimal& AMC, const inv::Decimal& SSL, const inv::Decimal& IT,
                                     const inv::Decimal& ForOrderByPiece, const inv::Decimal& ForOrder,
                                     int Percent, const inv::Decimal& POQuantity, const QString& PONumber,
                                     int intRIVRecordNumber, const QString& strOrigItemID,
                                     const QString& sKey, const inv::Decimal& UnitCost, int SequenceNumber) {
    business::ForOrder member;
    member.ItemName = ItemName;
    member.Generic = Generic;
    member.AccountCode = AccountCode;
    member.ItemID = ItemID;
    member.StartDate = StartDate;
    member.EndDate = EndDate;
    member.Packing = Packing;
    member.BOH = BOH;
    member.AMC = AMC;
    member.SSL = SSL;
    member.IT = IT;
    member.ForOrderByPiece = ForOrderByPiece;
    // Parameter and member names differ here: the ForOrder argument fills ForOrderQuantity,
    // POQuantity fills POQty and intRIVRecordNumber fills RIVRecordNumber.
    member.ForOrderQuantity = ForOrder;
    member.Percent = Percent;
    member.POQty = POQuantity;
    member.PONumber = PONumber;
    member.RIVRecordNumber = intRIVRecordNumber;
    member.OrigItemID = strOrigItemID;
    // UnitCost is stored as text, not as a decimal, so readers of the line must parse it back.
    member.UnitCost = UnitCost.toString();
    member.SequenceNumber = SequenceNumber;
    return append(std::move(member), sKey);
}

clsForOrderCollection& gForOrderCollection() {
    // A function-local static, built on the first call and kept until the program ends; C++ makes
    // its first initialisation thread-safe.
    static clsForOrderCollection collection;
    return collection;
}

}  // namespace business
