/*
 * Reads one purchase order header through sp_Inv_SearchPOHeader and maps its result columns,
 * several of whose names contain spaces or "#", onto PurchaseOrderFields. The location the header
 * was read for is not a column. LoadPurchaseOrder records it after a successful read, so a repeat
 * call with the same number and location returns without querying.
 */
#include "business/clsPurchaseOrder.h"

#include "database/procedures/BusinessProcedures.h"

namespace business {

clsPurchaseOrder::clsPurchaseOrder() : Record(QStringLiteral("clsPurchaseOrder")) {}

const ColumnMap<PurchaseOrderFields>& clsPurchaseOrder::columnMap() const {
    using F = PurchaseOrderFields;
    // FirstSaveStamp is only read, never written, and Document() pairs it with RecordNumber to
    // tell the order apart.
    static const ColumnMap<F> map = {
        columns::text("PO #", &F::PONumber),
        columns::dateTime("PO Date", &F::PODate),
        columns::dateTime("CancelDate", &F::CancellationDate),
        columns::text("OrderStatus", &F::OrderStatus, QStringLiteral("U")),
        columns::text("SupplierID", &F::supplierID),
        columns::whole("TermsID", &F::termsID),
        columns::money("Amount", &F::TotalAmount),
        columns::text("Remarks", &F::Notes),
        columns::text("Requisitioner", &F::Requisitioner),
        columns::text("RIV #", &F::RIVNumber),
        columns::dateTime("RIV Date", &F::RIVDate),
        columns::whole("RecordNumber", &F::RecordNumber),
        columns::text("InvoiceNumber", &F::Invoice),
        columns::readOnly(columns::whole("FirstSaveStamp", &F::FirstSaveStamp)),
    };
    return map;
}

bool clsPurchaseOrder::LoadPurchaseOrder(const QString& PONumber, const QString& LocationID) {
    return guarded(QStringLiteral("LoadPurchaseOrder"), [&] {
        // The header held is that of one location: the same number elsewhere is read again.
        if (PONumber == fields_.PONumber && LocationID == fields_.locationID)
            return !PONumber.isEmpty();
        // The second argument passed is whether the number is empty.
        const bool found = loadRecord(false, PONumber.isEmpty(), [&] {
            return database::sp_Inv_SearchPOHeader(signedOnConnection(), 0, PONumber, LocationID);
        }, LoadRules{false, false});
        // A read that finds nothing leaves locationID unassigned.
        if (found)
            fields_.locationID = LocationID;
        return found;
    });
}

}  // namespace business
