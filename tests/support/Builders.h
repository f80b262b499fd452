#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

// One row of each common kind, with sensible defaults, so that a test states only what it
// needs: test_support::addItem(db(), {.itemID = "00123", .packing = 10});
// Designated initialisers must follow the order of the members. A null QString or QVariant,
// and an invalid date, are written as NULL.
namespace test_support {

// A fixed moment for rows whose date does not matter.
inline QDateTime someDay(int hour = 8) { return QDateTime(QDate(2024, 3, 1), QTime(hour, 0)); }

// tbHospitalInfo
struct SiteRow {
    QString company = QStringLiteral("TEST GENERAL HOSPITAL");
    QString address1 = QStringLiteral("1 TEST STREET");
    double poMonthsToDeliver = 1;
    int minimumOrAverage = 0;
    int isPOEntered = 0;
    int isWDNumberEntered = 0;
    int isWDPerLocation = 0;
    int isPORePrint = 0;
    int isListCost = 0;
    double vat = 12;
    QString clientName = QStringLiteral("");
    double ssl = 1;
};
void addSite(db::Connection& connection, const SiteRow& row = {});

// tbInvLocation: by default "19", a warehouse and a dispensing area that may order.
struct LocationRow {
    QString locationID = QStringLiteral("19");
    QString location = QStringLiteral("PHARMACY WAREHOUSE");
    QString status = QStringLiteral("A");
    QVariant isWareHouse = 0;       // 0 = yes
    QVariant isDispensingArea = 0;  // 0 = yes
    int allowOrder = 1;
    QString rrPrefix{};
    QString poPrefix{};
    int isPirvanPrice = 0;
    double markUp = 0;
    int excludePriceUpdate = 0;
    QString inventoryType{};
    QVariant wdCounter{};
    QString locationTypeID{};
    QString businessTypeID{};
};
void addLocation(db::Connection& connection, const LocationRow& row = {});

// tbInvSupplier
struct SupplierRow {
    QString supplierID = QStringLiteral("1");
    QString supplierName = QStringLiteral("TEST SUPPLIER");
    QString status = QStringLiteral("A");
    QString supplierType = QStringLiteral("R");
    QString address1{};
    QString address2{};
    QString address3{};
    QVariant termsID{};
    QString telNum{};
    int freeGoods = 0;
    int isVAT = 1;
    QString contactPerson{};
    double ssl = 0;
    double poMonthsToDeliver = 0;
};
void addSupplier(db::Connection& connection, const SupplierRow& row = {});

// tbInvUnitOfMeasure
struct UnitRow {
    int unitOfMeasureID = 1;
    QString unitOfMeasure = QStringLiteral("PIECE");
    QString status = QStringLiteral("A");
};
void addUnit(db::Connection& connection, const UnitRow& row = {});

// tbInvClassification
struct ClassificationRow {
    QString itemClassificationID = QStringLiteral("A");
    QString itemClassificationName = QStringLiteral("MEDICINES");
    QString status = QStringLiteral("A");
    QString classificationType = QStringLiteral("D");
    int starter = 0;
};
void addClassification(db::Connection& connection, const ClassificationRow& row = {});

// tbInvTerms
struct TermsRow {
    int termsID = 1;
    QString terms = QStringLiteral("NET 30 DAYS");
    QVariant noDays = 30;
    QString status = QStringLiteral("A");
};
void addTerms(db::Connection& connection, const TermsRow& row = {});

// tbInvMaster (the columns most tests need; the others stay NULL).
struct ItemRow {
    QString itemID = QStringLiteral("10001");
    QString itemName = QStringLiteral("PARACETAMOL 500MG TABLET");
    QString itemDesc = QStringLiteral("GENERIC TABLET");
    QString supplierID = QStringLiteral("1");
    double markupIn = 60;
    double markupOut = 25;
    double downTime = 1;
    double listCost = 100;
    QVariant itemStatus = 0;
    int packing = 100;
    QString barCode{};
    QString itemClassificationID = QStringLiteral("A");
    int unitOfMeasureID = 1;
    QString oralInject = QStringLiteral("X");
    double averageCost = 1;
    QString genericID{};
    QString manufacturerID{};
    int isSeniorDiscounted = 0;
    int withLotNumber = 0;
    QString glCode{};
    QString subClass{};
    QString itemCategory{};
    QString brandName{};
    QVariant groupCode{};
    double fixedPrice = 0;
    double fixedCharge = 0;
    double fixedEmp = 0;
};
void addItem(db::Connection& connection, const ItemRow& row = {});

// tbInvent: an item at a location.
struct InventRow {
    QString locationID = QStringLiteral("19");
    QString itemID = QStringLiteral("10001");
    QVariant onHand = 0;
    double markupIn = 60;
    double markupOut = 25;
    double sellingPriceIn = 0;
    double sellingPriceOut = 0;
    double averageCost = 0;
    double minStockLevel = 0;
    QVariant itemStatus = 0;
    QString glCode{};
    int isFloor = 0;
    int isCeiling = 0;
    double floor = 0;
    double ceiling = 0;
    int isADSStock = 0;
    double adsStock = 0;
    QString transCode{};
    int withVAT = 0;
    QVariant manualCount{};
    QDateTime lastInventoryCount{};
    QDateTime expiryDate{};
};
void addInvent(db::Connection& connection, const InventRow& row = {});

// tbInvStockCard; the row's key comes from the database.
struct StockCardRow {
    QString locationID = QStringLiteral("19");
    QString itemID = QStringLiteral("10001");
    QDateTime transDate = someDay();
    double quantity = 0;
    QString refNum = QStringLiteral("DOC-1");
    QString itemType = QStringLiteral("P");
    QString summaryCode = QStringLiteral("PU");
    double netCost = 0;
    QDateTime consumptionDate{};
    QString userID = QStringLiteral("ADMIN");
    QString targetLocationID{};
    QVariant balance{};
    QVariant rRecordNumber{};
    QVariant amount{};
    // What the charge-slip and pharmacy systems write on their sales rows.
    QString patientType{};
    QVariant sellingAmount{};
    QString accountNumber{};
    QString patientName{};
    QString clerk{};
};
void addStockCard(db::Connection& connection, const StockCardRow& row = {});

// tbInvRRHeader: an open receiving report unless status is "P".
struct ReceivingHeaderRow {
    int recordNumber = 1;
    QString summaryCode = QStringLiteral("PU");
    QString rrNumber = QStringLiteral("New");
    QString transNum = QStringLiteral("INV-1");
    QString locationID = QStringLiteral("19");
    QString supplierID = QStringLiteral("1");
    QDateTime transDate = someDay();
    QString poNumber{};
    QVariant poRecordNumber{};
    QVariant puID = 1;
    QDateTime invoiceDate{};
    QDateTime poDate{};
    QDateTime rivDate{};
    QString rivNumber{};
    QString requisitionerUserID{};
    QString remarks{};
    QString deliveryNum{};
    QDateTime deliveryDate{};
    int correctionEntry = 0;
    QString status{};
};
void addReceivingHeader(db::Connection& connection, const ReceivingHeaderRow& row = {});

// tbInvRRDetails. A null totalNetCost is written as quantity times netCost.
struct ReceivingLineRow {
    int recordNumber = 1;
    QVariant lineNumber = 1;
    QString itemID = QStringLiteral("10001");
    double quantity = 1;
    double netCost = 1;
    QVariant totalNetCost{};
    QDateTime expirationDate{};
    QString lotNumber{};
    double listCost = 0;
    double packing = 1;
    double discount = 0;
    double vat = 0;
    int vatInclusive = 0;
    double qtyOrdered = 0;
    double backOrder = 0;
    QVariant poRecordNumber{};
    QVariant poSequenceNumber{};
    int freeGoods = 0;
    int donation = 0;
    int regular = 1;
    int isADS = 0;
    int isTrans = 0;
    double averageCost = 0;
};
void addReceivingLine(db::Connection& connection, const ReceivingLineRow& row = {});

// tbInvPOHeader: an unprocessed order by default.
struct POHeaderRow {
    int recordNumber = 1;
    QString poNumber = QStringLiteral("PO-0001");
    QString supplierID = QStringLiteral("1");
    QDateTime orderDate = someDay();
    QString locationID = QStringLiteral("19");
    QString requisitioner{};
    QString rivNumber{};
    QDateTime rivDate{};
    double totalCost = 0;
    QString remarks{};
    QVariant termsID{};
    QDateTime cancelDate{};
    QString footer{};
    int isVat = 0;
    int isEP = 0;
    int currencyID = 0;
    QString invoiceNumber{};
    QString orderStatus = QStringLiteral("U");
    int isPrinted = 0;
};
void addPOHeader(db::Connection& connection, const POHeaderRow& row = {});

// tbInvPODetails
struct POLineRow {
    int recordNumber = 1;
    int sequenceNumber = 1;
    QString poNumber = QStringLiteral("PO-0001");
    QString itemID = QStringLiteral("10001");
    double quantity = 1;
    double packing = 1;
    double unitCost = 0;
    double totalCost = 0;
    QString locationID = QStringLiteral("19");
    double free = 0;
    QString rivNumber{};
    QVariant unitOfMeasureID{};
    QVariant rivRecordNumber{};
    QVariant rivSequenceNumber{};
    QString rivItemID{};
    double discount = 0;
    double netAmount = 0;
    QString withVAT{};
    double backOrder = 0;
    double quantityRecv = 0;
    QString orderStatus = QStringLiteral("U");
    QVariant rePONumber{};
};
void addPOLine(db::Connection& connection, const POLineRow& row = {});

// tbforGeneric: a generic name that items name by GenericID.
struct GenericRow {
    QString genericID = QStringLiteral("G001");
    QString genericName = QStringLiteral("PARACETAMOL");
    QString classificationID{};
};
void addGeneric(db::Connection& connection, const GenericRow& row = {});

// tbInvRIVHeader: a requisition of the location, pending an order ("A").
struct RIVHeaderRow {
    int recordNumber = 1;
    QString rivNumber = QStringLiteral("RIV-0001");
    QDateTime rivDate = someDay();
    QString locationID = QStringLiteral("19");
    QString purpose{};
    QString requisitionerID = QStringLiteral("ADMIN");
    QString userID = QStringLiteral("ADMIN");
    int isEP = 0;
    QString status = QStringLiteral("A");
};
void addRIVHeader(db::Connection& connection, const RIVHeaderRow& row = {});

// tbInvRIVDetails: qty counts the item's own unit, as an order line's quantity does (packing is
// the pieces in one unit). A generic line (generic 1) holds the generic's code in itemID.
struct RIVLineRow {
    int recordNumber = 1;
    int sequenceNumber = 1;
    QString itemID = QStringLiteral("10001");
    double qty = 1;
    int packing = 1;
    double unitCost = 0;
    int generic = 0;
    QString description{};
};
void addRIVLine(db::Connection& connection, const RIVLineRow& row = {});

// tbInvWithdrawHeader: an open transfer from "19" to "20" unless status is "P".
struct WithdrawalHeaderRow {
    int recordNumber = 1;
    QString locationID = QStringLiteral("19");
    QString targetLocationID = QStringLiteral("20");
    QDateTime transDate = someDay();
    QString transNum = QStringLiteral("19-1");
    int correctionEntry = 0;
    QString status{};
};
void addWithdrawalHeader(db::Connection& connection, const WithdrawalHeaderRow& row = {});

// tbInvWithdrawDetails: one line (negative in a correction entry).
struct WithdrawalLineRow {
    int recordNumber = 1;
    int lineNumber = 1;
    QString itemID = QStringLiteral("10001");
    double quantity = 1;
    double unitCost = 1;
    QString forRetail = QStringLiteral("N");
    int isADS = 0;
    QDateTime expiryDate{};
    int isTrans = 0;
};
void addWithdrawalLine(db::Connection& connection, const WithdrawalLineRow& row = {});

// tbinvWDItemTransfer: a line tagged for conversion at posting (the tag names its line), as the
// entry window's save records it. A null receiving item or quantity is left to what the item
// converts into.
struct WithdrawalTagRow {
    int recordNumber = 1;
    int lineNumber = 1;
    QString sourceItem = QStringLiteral("10001");
    QString receivingItem{};
    QString sourceLocation = QStringLiteral("19");
    QString targetLocation = QStringLiteral("20");
    QVariant qtyTransferred{};
    QVariant qtyReceived{};
    QString userID = QStringLiteral("ADMIN");
    QString status{};
};
void addWithdrawalTag(db::Connection& connection, const WithdrawalTagRow& row = {});

// tbInvWithDrawRequest: a department's request for stock from a location ("19" issues to the
// requesting "22"), waiting unless status is "P".
struct RequestRow {
    QString documentNumber = QStringLiteral("REQ-0001");
    QString locationID = QStringLiteral("19");
    QString targetLocationID = QStringLiteral("22");
    QDateTime transDate = someDay();
    QString requestedBy{};
    QString remarks{};
    QString status{};
};
void addRequest(db::Connection& connection, const RequestRow& row = {});

// tbInvWithDrawRequestDetails
struct RequestLineRow {
    QString documentNumber = QStringLiteral("REQ-0001");
    int lineNumber = 1;
    QString itemID = QStringLiteral("10001");
    double quantity = 1;
    QString forRetail = QStringLiteral("N");
};
void addRequestLine(db::Connection& connection, const RequestLineRow& row = {});

// A user who can sign on (Password.tbPasswordMain, no password), with rights and locations.
// rights: "*" grants every menu and report right; otherwise the named right columns are 1 and
// the others 0 (a user with no rights still gets both rights rows).
struct UserRow {
    QString employeeCode = QStringLiteral("ADMIN");
    QString employeeName = QStringLiteral("ADMINISTRATOR");
    QString departmentID = QStringLiteral("00");
    QStringList rights = {QStringLiteral("*")};
    QStringList locations{};
};
void addUser(db::Connection& connection, const UserRow& row = {});
// The rights rows of a user (tbInvUserSettings, tbInvUserSettingsReport), in place of any the
// user has: the named rights, or every right for "*".
void addRights(db::Connection& connection, const QString& employeeCode, const QStringList& rights);

}  // namespace test_support
