/*
 * Inserts test rows into the inventory tables, one builder per table, each mapping its struct's
 * members onto columns through insertRow. Text members pass through text(), so a null QString is
 * written as NULL while an empty one is written as empty text. Some columns are fixed by the
 * builder instead of the struct, such as IncludeInStatement on items and most RIV detail columns.
 * Three builders go further: addStockCard adds sales columns only for a sale, addReceivingLine
 * works out a missing total, and addUser splits the name and writes rights and locations. No
 * builder checks its row before inserting.
 */
#include "support/Builders.h"

#include "platform/db/InsertRow.h"
#include "platform/db/Connection.h"
#include "platform/signon/NewUserRules.h"

#include <QSet>

using Fields = db::ColumnValues;
using db::insertRow;

namespace test_support {

namespace {

// A null text is written as NULL.
QVariant text(const QString& value) { return value.isNull() ? QVariant() : QVariant(value); }

}  // namespace

// The row holds the settings the transfer tests switch later, among them isWDNumberEntered and
// isWDPerLocation.
void addSite(db::Connection& connection, const SiteRow& row) {
    insertRow(connection, QStringLiteral("tbHospitalInfo"),
              {{"Company", text(row.company)},
               {"Address1", text(row.address1)},
               {"POMonthsToDeliver", row.poMonthsToDeliver},
               {"MinimumOrAverage", row.minimumOrAverage},
               {"isPOEntered", row.isPOEntered},
               {"isWDNumberEntered", row.isWDNumberEntered},
               {"isWDPerLocation", row.isWDPerLocation},
               {"isPORePrint", row.isPORePrint},
               {"isListCost", row.isListCost},
               {"VAT", row.vat},
               {"ClientName", text(row.clientName)},
               {"SSL", row.ssl}});
}

// WDCounter is the per-location counter that site-made transfer numbers continue from: with 41
// stored, the next transfer saved at that location is numbered 42.
void addLocation(db::Connection& connection, const LocationRow& row) {
    insertRow(connection, QStringLiteral("tbInvLocation"),
              {{"LocationID", row.locationID},
               {"Location", text(row.location)},
               {"Status", text(row.status)},
               {"IsWareHouse", row.isWareHouse},
               {"isDispensingArea", row.isDispensingArea},
               {"AllowOrder", row.allowOrder},
               {"RRPrefix", text(row.rrPrefix)},
               {"POPrefix", text(row.poPrefix)},
               {"isPirvanPrice", row.isPirvanPrice},
               {"MarkUp", row.markUp},
               {"ExcludePriceUpdate", row.excludePriceUpdate},
               {"InventoryType", text(row.inventoryType)},
               {"WDCounter", row.wdCounter},
               {"LocationTypeID", text(row.locationTypeID)},
               {"BusinessTypeID", text(row.businessTypeID)}});
}

// Only the text members pass through text(); TermsID and the numeric members are written as given.
void addSupplier(db::Connection& connection, const SupplierRow& row) {
    insertRow(connection, QStringLiteral("tbInvSupplier"),
              {{"SupplierID", row.supplierID},
               {"SupplierName", text(row.supplierName)},
               {"Status", text(row.status)},
               {"SupplierType", text(row.supplierType)},
               {"Address1", text(row.address1)},
               {"Address2", text(row.address2)},
               {"Address3", text(row.address3)},
               {"TermsID", row.termsID},
               {"TelNum", text(row.telNum)},
               {"FreeGoods", row.freeGoods},
               {"isVAT", row.isVAT},
               {"ContactPerson", text(row.contactPerson)},
               {"SSL", row.ssl},
               {"POMonthsToDeliver", row.poMonthsToDeliver}});
}

void addUnit(db::Connection& connection, const UnitRow& row) {
    insertRow(connection, QStringLiteral("tbInvUnitOfMeasure"),
              {{"UnitOfMeasureID", row.unitOfMeasureID},
               {"UnitOfMeasure", text(row.unitOfMeasure)},
               {"Status", text(row.status)}});
}

void addClassification(db::Connection& connection, const ClassificationRow& row) {
    insertRow(connection, QStringLiteral("tbInvClassification"),
              {{"ItemClassificationID", row.itemClassificationID},
               {"ItemClassificationName", text(row.itemClassificationName)},
               {"Status", text(row.status)},
               {"ClassificationType", text(row.classificationType)},
               {"Starter", row.starter}});
}

void addTerms(db::Connection& connection, const TermsRow& row) {
    insertRow(connection, QStringLiteral("tbInvTerms"),
              {{"TermsID", row.termsID},
               {"Terms", text(row.terms)},
               {"NoDays", row.noDays},
               {"Status", text(row.status)}});
}

// IncludeInStatement is always written as 1, whatever the struct holds. Packing is written
// unchecked, so 0 is allowed, as PerPieceSiteRefusesAnItemWithoutPacking relies on.
void addItem(db::Connection& connection, const ItemRow& row) {
    insertRow(connection, QStringLiteral("tbInvMaster"),
              {{"ItemID", row.itemID},
               {"ItemName", text(row.itemName)},
               {"ItemDesc", text(row.itemDesc)},
               {"SupplierID", text(row.supplierID)},
               {"MarkupIn", row.markupIn},
               {"MarkupOut", row.markupOut},
               {"DownTime", row.downTime},
               {"ListCost", row.listCost},
               {"ItemStatus", row.itemStatus},
               {"Packing", row.packing},
               {"BarCode", text(row.barCode)},
               {"ItemClassificationID", text(row.itemClassificationID)},
               {"UnitOfMeasureID", row.unitOfMeasureID},
               {"OralInject", text(row.oralInject)},
               {"AverageCost", row.averageCost},
               {"GenericID", text(row.genericID)},
               {"ManufacturerID", text(row.manufacturerID)},
               {"IsSeniorDiscounted", row.isSeniorDiscounted},
               {"WithLotNumber", row.withLotNumber},
               {"GLCode", text(row.glCode)},
               {"SubClass", text(row.subClass)},
               {"ItemCategory", text(row.itemCategory)},
               {"BrandName", text(row.brandName)},
               {"GroupCode", row.groupCode},
               {"FixedPrice", row.fixedPrice},
               {"FixedCharge", row.fixedCharge},
               {"FixedEmp", row.fixedEmp},
               {"IncludeInStatement", 1}});
}

// One stock row per location and item. OnHand is written as given and is the figure a posting
// later changes, as the transfer test reads back.
void addInvent(db::Connection& connection, const InventRow& row) {
    insertRow(connection, QStringLiteral("tbInvent"),
              {{"LocationID", row.locationID},
               {"ItemID", row.itemID},
               {"OnHand", row.onHand},
               {"Markup_In", row.markupIn},
               {"Markup_Out", row.markupOut},
               {"SellingPriceIn", row.sellingPriceIn},
               {"SellingPriceOut", row.sellingPriceOut},
               {"AverageCost", row.averageCost},
               {"MinStockLevel", row.minStockLevel},
               {"ItemStatus", row.itemStatus},
               {"GLCode", text(row.glCode)},
               {"isFloor", row.isFloor},
               {"isCeiling", row.isCeiling},
               {"Floor", row.floor},
               {"Ceiling", row.ceiling},
               {"isADSStock", row.isADSStock},
               {"ADSStock", row.adsStock},
               {"TransCode", text(row.transCode)},
               {"WithVAT", row.withVAT},
               {"ManualCount", row.manualCount},
               {"LastInventoryCount", row.lastInventoryCount},
               {"ExpiryDate", row.expiryDate}});
}

// Balance is written as given, not computed from Quantity, so an opening row must pass both.
void addStockCard(db::Connection& connection, const StockCardRow& row) {
    db::ColumnValues values{{"LocationID", row.locationID},
                            {"ItemID", row.itemID},
                            {"TransDate", row.transDate},
                            {"Quantity", row.quantity},
                            {"RefNum", text(row.refNum)},
                            {"ItemType", text(row.itemType)},
                            {"SummaryCode", row.summaryCode},
                            {"NetCost", row.netCost},
                            {"Consumption_Date", row.consumptionDate},
                            {"UserID", text(row.userID)},
                            {"TargetLocationID", text(row.targetLocationID)},
                            {"Balance", row.balance},
                            {"RRecordNumber", row.rRecordNumber},
                            {"Amount", row.amount}};
    // The sales columns only for a sale, so that a row can be written into a database of a
    // version before them.
    const bool sale = !row.patientType.isEmpty() || !row.sellingAmount.isNull() || !row.accountNumber.isEmpty() ||
                      !row.patientName.isEmpty() || !row.clerk.isEmpty();
    // Any non-empty sale text or a non-null SellingAmount counts as a sale, and then all five
    // columns are added. Texts left unset are written as NULL.
    if (sale)
        values.insert(values.end(), {{"PatientType", text(row.patientType)},
                                     {"SellingAmount", row.sellingAmount},
                                     {"AccountNumber", text(row.accountNumber)},
                                     {"PatientName", text(row.patientName)},
                                     {"Clerk", text(row.clerk)}});
    insertRow(connection, QStringLiteral("tbInvStockCard"), values);
}

// EmergencyPurchase is always 0.
void addReceivingHeader(db::Connection& connection, const ReceivingHeaderRow& row) {
    insertRow(connection, QStringLiteral("tbInvRRHeader"),
              {{"RecordNumber", row.recordNumber},
               {"SummaryCode", row.summaryCode},
               {"RRNumber", text(row.rrNumber)},
               {"TransNum", text(row.transNum)},
               {"LocationID", text(row.locationID)},
               {"SupplierID", text(row.supplierID)},
               {"TransDate", row.transDate},
               {"PONumber", text(row.poNumber)},
               {"PORecordNumber", row.poRecordNumber},
               {"PU_ID", row.puID},
               {"InvoiceDate", row.invoiceDate},
               {"PODate", row.poDate},
               {"RIVDate", row.rivDate},
               {"RIVNumber", text(row.rivNumber)},
               {"RequisitionerUserID", text(row.requisitionerUserID)},
               {"Remarks", text(row.remarks)},
               {"DeliveryNum", text(row.deliveryNum)},
               {"DeliveryDate", row.deliveryDate},
               {"EmergencyPurchase", 0},
               {"CorrectionEntry", row.correctionEntry},
               {"Status", text(row.status)}});
}

void addReceivingLine(db::Connection& connection, const ReceivingLineRow& row) {
    // When totalNetCost is not valid, the total is quantity times net cost, so 3 at 20 writes 60.
    // A given total is written even if it disagrees.
    const QVariant total =
        row.totalNetCost.isValid() ? row.totalNetCost : QVariant(row.quantity * row.netCost);
    // Deal1 and Deal2 are always 0.
    insertRow(connection, QStringLiteral("tbInvRRDetails"),
              {{"RecordNumber", row.recordNumber},
               {"LineNumber", row.lineNumber},
               {"ItemID", row.itemID},
               {"Quantity", row.quantity},
               {"NetCost", row.netCost},
               {"TotalNetCost", total},
               {"ExpirationDate", row.expirationDate},
               {"LotNumber", text(row.lotNumber)},
               {"ListCost", row.listCost},
               {"Packing", row.packing},
               {"Discount", row.discount},
               {"Deal1", 0},
               {"Deal2", 0},
               {"VAT", row.vat},
               {"VatInclusive", row.vatInclusive},
               {"QtyOrdered", row.qtyOrdered},
               {"BackOrder", row.backOrder},
               {"PORecordNumber", row.poRecordNumber},
               {"POSequenceNumber", row.poSequenceNumber},
               {"FreeGoods", row.freeGoods},
               {"Donation", row.donation},
               {"Regular", row.regular},
               {"isADS", row.isADS},
               {"isTrans", row.isTrans},
               {"AverageCost", row.averageCost}});
}

void addPOHeader(db::Connection& connection, const POHeaderRow& row) {
    insertRow(connection, QStringLiteral("tbInvPOHeader"),
              {{"RecordNumber", row.recordNumber},
               {"PONumber", text(row.poNumber)},
               {"SupplierID", text(row.supplierID)},
               {"OrderDate", row.orderDate},
               {"LocationID", text(row.locationID)},
               {"Requisitioner", text(row.requisitioner)},
               {"RIVNumber", text(row.rivNumber)},
               {"RIVDate", row.rivDate},
               {"TotalCost", row.totalCost},
               {"Remarks", text(row.remarks)},
               {"TermsID", row.termsID},
               {"CancelDate", row.cancelDate},
               {"Footer", text(row.footer)},
               {"isVat", row.isVat},
               {"isEP", row.isEP},
               {"CurrencyID", row.currencyID},
               {"InvoiceNumber", text(row.invoiceNumber)},
               {"OrderStatus", text(row.orderStatus)},
               {"isPrinted", row.isPrinted}});
}

void addPOLine(db::Connection& connection, const POLineRow& row) {
    insertRow(connection, QStringLiteral("tbInvPODetails"),
              {{"RecordNumber", row.recordNumber},
               {"SequenceNumber", row.sequenceNumber},
               {"PONumber", text(row.poNumber)},
               {"ItemID", row.itemID},
               {"Quantity", row.quantity},
               {"Packing", row.packing},
               {"UnitCost", row.unitCost},
               {"TotalCost", row.totalCost},
               {"LocationID", text(row.locationID)},
               {"Free", row.free},
               {"RIVNumber", text(row.rivNumber)},
               {"UnitOfMeasureID", row.unitOfMeasureID},
               {"RIVRecordNumber", row.rivRecordNumber},
               {"RIVSequenceNumber", row.rivSequenceNumber},
               {"RIVItemID", text(row.rivItemID)},
               {"Discount", row.discount},
               {"NetAmount", row.netAmount},
               {"WithVAT", text(row.withVAT)},
               {"BackOrder", row.backOrder},
               {"QuantityRecv", row.quantityRecv},
               {"OrderStatus", text(row.orderStatus)},
               {"RePONumber", row.rePONumber}});
}

// ClassificationID passes through text(), so a null one is written as NULL.
void addGeneric(db::Connection& connection, const GenericRow& row) {
    insertRow(connection, QStringLiteral("tbforGeneric"),
              {{"GenericID", row.genericID},
               {"GenericName", text(row.genericName)},
               {"ClassificationID", text(row.classificationID)}});
}

void addRIVHeader(db::Connection& connection, const RIVHeaderRow& row) {
    insertRow(connection, QStringLiteral("tbInvRIVHeader"),
              {{"RecordNumber", row.recordNumber},
               {"RIVNumber", text(row.rivNumber)},
               {"RIVDate", row.rivDate},
               {"LocationID", text(row.locationID)},
               {"Purpose", text(row.purpose)},
               {"RequisitionerID", text(row.requisitionerID)},
               {"UserID", text(row.userID)},
               {"isEP", row.isEP},
               {"Status", text(row.status)}});
}

// Only the keys, item, quantity, unit cost, generic, description and packing come from the struct.
// The other numeric columns are fixed at 0, and Remarks is an empty, non-null text.
void addRIVLine(db::Connection& connection, const RIVLineRow& row) {
    insertRow(connection, QStringLiteral("tbInvRIVDetails"),
              {{"RecordNumber", row.recordNumber},
               {"SequenceNumber", row.sequenceNumber},
               {"ItemID", row.itemID},
               {"BOH", 0},
               {"Qty", row.qty},
               {"AMC", 0},
               {"DQty", 0},
               {"UnitCost", row.unitCost},
               {"Generic", row.generic},
               {"Description", text(row.description)},
               {"DT", 0},
               {"SSL", 0},
               {"Packing", row.packing},
               {"UnitCost1", 0},
               {"UnitCost2", 0},
               {"UnitCost3", 0},
               {"Remarks", QStringLiteral("")}});
}

// The transfer header: TransNum, the source and TargetLocationID are the columns the window test
// reads back.
void addWithdrawalHeader(db::Connection& connection, const WithdrawalHeaderRow& row) {
    insertRow(connection, QStringLiteral("tbInvWithdrawHeader"),
              {{"RecordNumber", row.recordNumber},
               {"LocationID", row.locationID},
               {"TargetLocationID", row.targetLocationID},
               {"TransDate", row.transDate},
               {"TransNum", text(row.transNum)},
               {"CorrectionEntry", row.correctionEntry},
               {"Status", text(row.status)}});
}

// isTrans marks a line that converts into another item; the tag row for that conversion is written
// separately by addWithdrawalTag.
void addWithdrawalLine(db::Connection& connection, const WithdrawalLineRow& row) {
    insertRow(connection, QStringLiteral("tbInvWithdrawDetails"),
              {{"RecordNumber", row.recordNumber},
               {"LineNumber", row.lineNumber},
               {"ItemID", row.itemID},
               {"Quantity", row.quantity},
               {"UnitCost", row.unitCost},
               {"ForRetail", text(row.forRetail)},
               {"isADS", row.isADS},
               {"ExpiryDate", row.expiryDate},
               {"isTrans", row.isTrans}});
}

// The tag pairs the source item with the receiving item for one record and line. The transfer test
// counts these rows after saving.
void addWithdrawalTag(db::Connection& connection, const WithdrawalTagRow& row) {
    insertRow(connection, QStringLiteral("tbinvWDItemTransfer"),
              {{"RecordNumber", row.recordNumber},
               {"LineNumber", row.lineNumber},
               {"SourceItem", row.sourceItem},
               {"ReceivingItem", text(row.receivingItem)},
               {"SourceLocation", text(row.sourceLocation)},
               {"TargetLocation", text(row.targetLocation)},
               {"QtyTransferred", row.qtyTransferred},
               {"QtyReceived", row.qtyReceived},
               {"UserID", text(row.userID)},
               {"Status", text(row.status)}});
}

void addRequest(db::Connection& connection, const RequestRow& row) {
    insertRow(connection, QStringLiteral("tbInvWithDrawRequest"),
              {{"DocumentNumber", row.documentNumber},
               {"LocationID", row.locationID},
               {"TargetLocationID", row.targetLocationID},
               {"TransDate", row.transDate},
               {"RequestedBy", text(row.requestedBy)},
               {"Remarks", text(row.remarks)},
               {"Status", text(row.status)}});
}

void addRequestLine(db::Connection& connection, const RequestLineRow& row) {
    insertRow(connection, QStringLiteral("tbInvWithDrawRequestDetails"),
              {{"DocumentNumber", row.documentNumber},
               {"LineNumber", row.lineNumber},
               {"ItemID", row.itemID},
               {"Quantity", row.quantity},
               {"ForRetail", text(row.forRetail)}});
}

void addUser(db::Connection& connection, const UserRow& row) {
    // signon::nameParts splits the employee name into the last and first names written beside it.
    const signon::NameParts name = signon::nameParts(row.employeeName);
    insertRow(connection, QStringLiteral("Password.tbPasswordMain"),
              {{"EmployeeCode", row.employeeCode},
               {"EmployeeName", row.employeeName},
               {"LastName", name.last},
               {"FirstName", name.first},
               {"DepartmentID", text(row.departmentID)},
               {"FailedAttempts", 0}});
    // Rights are rebuilt by addRights, and then one location row is inserted for each listed
    // location, so a repeated location is inserted twice.
    addRights(connection, row.employeeCode, row.rights);
    for (const QString& location : row.locations)
        insertRow(connection, QStringLiteral("tbInvUserLocation"),
                  {{"UserID", row.employeeCode}, {"LocationID", location}});
}

void addRights(db::Connection& connection, const QString& employeeCode, const QStringList& rights) {
    // A "*" among the rights sets every is-column to 1.
    const bool all = rights.contains(QStringLiteral("*"));
    // The rows are made anew: a user signed on for a test may hold every right already.
    for (const QString& table : {QStringLiteral("tbInvUserSettings"), QStringLiteral("tbInvUserSettingsReport")})
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(table), {employeeCode});
    // Rights are lowercased here, and column names are lowercased before the lookup, so matching
    // ignores case on both sides.
    QSet<QString> granted;
    for (const QString& right : rights)
        granted.insert(right.toLower());
    // The right columns are read from the tables, so the builder follows the schema.
    for (const QString& table : {QStringLiteral("tbInvUserSettings"),
                                QStringLiteral("tbInvUserSettingsReport")}) {
        const db::Recordset columns =
            connection.open(connection.dialect().columnsQuery(), {table});
        Fields fields{{"UserID", employeeCode}};
        for (int i = 0; i < columns.recordCount(); ++i) {
            const QString column = columns.valueAt(i, 0).toString();
            // Only columns starting with "is", in any case, count as rights. Other columns apart
            // from UserID are left to the table's defaults.
            if (column.startsWith(QLatin1String("is"), Qt::CaseInsensitive))
                fields.emplace_back(column, all || granted.contains(column.toLower()) ? 1 : 0);
        }
        // One row per table is inserted on each call, even with no rights, in which case every
        // is-column is 0.
        insertRow(connection, table, fields);
    }
}

}  // namespace test_support
