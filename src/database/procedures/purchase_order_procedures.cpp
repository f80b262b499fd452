/*
 * Lists, creates and edits purchase order headers, and adds order lines and free goods. Every
 * register list is kListSelect plus a filter and an ORDER BY, limited to the locations linked to
 * the employee in tbInvUserLocation. A new header takes its record number from db::nextNumber and
 * either a typed PO number or one made from the location's prefix, inside one transaction. A new
 * line likewise takes the next sequence number within its order. Line lists come back with their
 * consumption period dates shown as text.
 */
#include "database/numbering/DocumentNumbers.h"
#include "database/procedures/OrderLists.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Numbering.h"

#include <QDateTime>

namespace database {

namespace {

// kSource is the source named in every error thrown here.
const QString kSource = QStringLiteral("Purchase Order");

// A date value, null for no date.
QVariant dateValue(const QDateTime& date) {
    // An invalid date is stored as a null typed as a date-time.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A key value, null for none (0).
QVariant keyValue(qint64 key) { return key != 0 ? QVariant(key) : QVariant(QMetaType(QMetaType::LongLong)); }

// ---- The register's lists ------------------------------------------------------------------

// The register's columns: record number, purchasing location, supplier, PO number, order date,
// total cost, supplier code, requisition number, remarks, state letter and, not shown, the
// location's code and the stamp of the order's first save. An employee sees the orders of the locations he may work in.
const QString kListSelect = QStringLiteral(
    "SELECT H.RecordNumber AS \"Rec. #\", L.Location AS \"Purchasing Dept.\", "
    "S.SupplierName AS Supplier, H.PONumber AS \"P.O. #\", H.OrderDate AS \"Trans. Date\", "
    "COALESCE(H.TotalCost, 0) AS \"Total Cost\", H.SupplierID, H.RIVNumber AS \"R.I.V #\", "
    "H.Remarks, COALESCE(H.OrderStatus, 'U') AS Status, H.LocationID, H.FirstSaveStamp "
    "FROM tbInvPOHeader H "
    "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
    "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
    "WHERE H.LocationID IN (SELECT U.LocationID FROM tbInvUserLocation U WHERE U.UserID = ?) ");

// An order with no state counts as unprocessed; the partial index on unprocessed orders finds
// them without reading the complete ones.
const QString kUnprocessed = QStringLiteral("AND (H.OrderStatus = 'U' OR H.OrderStatus IS NULL) ");
// Orders with back-ordered lines that no re-order has taken over yet.
const QString kReorderable = QStringLiteral(
    "AND H.OrderStatus = 'B' AND EXISTS (SELECT 1 FROM tbInvPODetails D "
    "WHERE D.RecordNumber = H.RecordNumber AND D.OrderStatus = 'B' AND D.RePONumber IS NULL) ");

// Each ordering ends on RecordNumber so that rows tying on the earlier columns keep a fixed order.
const QString kByEntry = QStringLiteral("ORDER BY H.RecordNumber");
const QString kByPO = QStringLiteral("ORDER BY H.PONumber, H.RecordNumber");
const QString kBySupplier = QStringLiteral("ORDER BY S.SupplierName, H.SupplierID, H.PONumber, H.RecordNumber");

// The pieces are joined as text: kListSelect ends with a space, and each filter starts with AND
// and ends with a space. The trimmed employee code is the only parameter, so a filter must bind
// none of its own.
db::Query orderListQuery(const QString& employeeCode, const QString& filter, const QString& order) {
    return {kListSelect + filter + order, {employeeCode.trimmed()}};
}

db::Recordset orderList(db::Connection& connection, const QString& employeeCode, const QString& filter,
                        const QString& order) {
    return connection.open(orderListQuery(employeeCode, filter, order));
}

// ---- Headers -------------------------------------------------------------------------------

db::ColumnValues headerValues(const POHeaderValues& h) {
    // PONumber must stay first, because createHeader reads and replaces values.front(). Flags are
    // stored as 1 or 0, text is trimmed, and ID fields are passed as given.
    return {{QStringLiteral("PONumber"), h.poNumber.trimmed()},
            {QStringLiteral("SupplierID"), h.supplierID.trimmed()},
            {QStringLiteral("OrderDate"), dateValue(h.orderDate)},
            {QStringLiteral("LocationID"), h.locationID.trimmed()},
            {QStringLiteral("Requisitioner"), h.requisitioner.trimmed()},
            {QStringLiteral("RIVNumber"), h.rivNumber.trimmed()},
            {QStringLiteral("RIVDate"), dateValue(h.rivDate)},
            {QStringLiteral("TotalCost"), QVariant::fromValue(h.totalCost)},
            {QStringLiteral("Remarks"), h.remarks.trimmed()},
            {QStringLiteral("TermsID"), h.termsID},
            {QStringLiteral("CancelDate"), dateValue(h.cancelDate)},
            {QStringLiteral("Footer"), h.footer.trimmed()},
            {QStringLiteral("isVat"), h.isVat ? 1 : 0},
            {QStringLiteral("isAccredited"), h.isAccredited ? 1 : 0},
            {QStringLiteral("isDelivered"), h.isDelivered ? 1 : 0},
            {QStringLiteral("ProcurementID"), h.procurementID},
            {QStringLiteral("CurrencyID"), h.currencyID},
            {QStringLiteral("Discount"), h.discount},
            {QStringLiteral("isEP"), h.isEP ? 1 : 0},
            {QStringLiteral("InvoiceNumber"), h.invoiceNumber.trimmed()}};
}

// The number of a new order: the ordering location's PO prefix ("PO" when it has none), "-" and
// the record number in at least four digits, with a letter added in the rare case that a typed
// number already holds it.
QString madePONumber(db::Connection& connection, const QString& location, qint64 record) {
    // A null or blank prefix falls back to "PO".
    QString prefix = connection
                         .scalar(QStringLiteral("SELECT POPrefix FROM tbInvLocation WHERE LocationID = ?"),
                                 {location})
                         .toString()
                         .trimmed();
    if (prefix.isEmpty())
        prefix = QStringLiteral("PO");
    // For example, prefix "PO" and record 42 give "PO-0042", while record 123456 gives
    // "PO-123456".
    const QString base = prefix + QStringLiteral("-%1").arg(record, 4, 10, QLatin1Char('0'));
    QString number = base;
    // The base number is tried first, then base+A through base+Z. If PO-0042 is taken and PO-0042A
    // is free, the result is PO-0042A. When base+Z is also taken, the suffix passes 'Z' and an
    // error is thrown, after 26 letters.
    for (char suffix = 'A'; database::purchaseOrderNumberTaken(connection, number); ++suffix) {
        if (suffix > 'Z')
            throw inv::Error(-1, kSource, QStringLiteral("No free PO number is left for %1.").arg(base));
        number = base + QLatin1Char(suffix);
    }
    return number;
}

// Inserts a new unprocessed header under its typed number, or (numberTyped false) a number
// made for it; refuses a typed number already used.
SavedPOHeader createHeader(db::Connection& connection, const POHeaderValues& header, bool numberTyped,
                           const QString& employeeCode) {
    // The record number, the number check and the insert share one transaction. An exception
    // thrown before commit() skips the commit.
    db::Transaction transaction(connection);
    const qint64 record = db::nextNumber(connection, QStringLiteral("tbInvPOHeader"),
                                         QStringLiteral("RecordNumber"));
    db::ColumnValues values = headerValues(header);
    // The typed number comes from headerValues and is already trimmed.
    QString number = values.front().second.toString();
    const QString location = header.locationID.trimmed();  // the ordering location
    if (numberTyped) {
        if (number.isEmpty())
            throw inv::Error(-1, kSource, QStringLiteral("Invalid PO Number..."));
        if (database::purchaseOrderNumberTaken(connection, number))
            throw inv::Error(-1, kSource,
                             QStringLiteral("PO Number %1 is already used.").arg(number));
    } else {
        // The made number replaces the typed value so that the insert stores it.
        number = madePONumber(connection, location, record);
        values.front().second = number;
    }
    // RecordNumber is put in front for the insert; front() is no longer PONumber after this.
    values.insert(values.begin(), {QStringLiteral("RecordNumber"), record});
    // EmployeeID is null for headers with a typed number and the trimmed employee code for headers
    // with a made one.
    values.emplace_back(QStringLiteral("EmployeeID"),
                        numberTyped ? QVariant(QMetaType(QMetaType::QString))
                                    : QVariant(employeeCode.trimmed()));
    // Every new header starts unprocessed ('U') and unprinted.
    values.emplace_back(QStringLiteral("OrderStatus"), QStringLiteral("U"));
    values.emplace_back(QStringLiteral("isPrinted"), 0);
    db::insertRow(connection, QStringLiteral("tbInvPOHeader"), values);
    transaction.commit();
    return {record, number};
}

// ---- Lines ---------------------------------------------------------------------------------

const QString kLineSelect = QStringLiteral(
    "SELECT D.PONumber AS \"PO #\", D.ItemID, M.ItemName AS Description, "
    "COALESCE(D.AvgCons, 0) AS AvgCons, COALESCE(D.MinStock, 0) AS MinStock, "
    "COALESCE(D.OnHand, 0) AS OnHand, %1 AS Quantity, COALESCE(D.Packing, 0) AS Packing, "
    "COALESCE(D.UnitCost, 0) AS ListCost, COALESCE(D.Discount, 0) AS Discount, "
    "COALESCE(D.NetAmount, 0) AS NetAmount, COALESCE(D.DownTime, 0) AS DownTime, "
    "D.StartDate, D.EndDate, U.UnitOfMeasure, D.UnitOfMeasureID, "
    "COALESCE(D.MinimumOrAverage, 0) AS MinimumOrAverage, COALESCE(D.BackOrder, 0) AS BackOrder, "
    "COALESCE(D.Free, 0) AS Free, D.RIVNumber, M.GLCode, D.WithVAT, D.SequenceNumber, "
    "D.RIVRecordNumber, D.RIVSequenceNumber, D.RIVItemID, COALESCE(D.TotalCost, 0) AS TotalCost, "
    "COALESCE(D.QuantityRecv, 0) AS QuantityRecv, COALESCE(D.OrderStatus, 'U') AS OrderStatus "
    "FROM tbInvPODetails D "
    "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
    "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = D.UnitOfMeasureID "
    "WHERE D.RecordNumber = ? %2 ORDER BY D.SequenceNumber");

// The consumption period comes back as the text the line grid shows.
db::Recordset withPeriodsAsText(const db::Recordset& lines) {
    // Every column is copied as is, except StartDate and EndDate, which are replaced by
    // periodText.
    db::Recordset result(lines.captions());
    const int start = lines.fieldIndex(QStringLiteral("StartDate"));
    const int end = lines.fieldIndex(QStringLiteral("EndDate"));
    for (int row = 0; row < lines.recordCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < lines.fieldCount(); ++column) {
            const QVariant value = lines.valueAt(row, column);
            values << (column == start || column == end ? periodText(value) : value);
        }
        result.addRow(values);
    }
    return result;
}

}  // namespace

db::Recordset sp_Inv_ListPOHeader(db::Connection& connection, const QString& employeeCode) {
    return orderList(connection, employeeCode, QString(), kByEntry);
}

db::Recordset sp_Inv_ListPOHeader_ByPO(db::Connection& connection, const QString& employeeCode) {
    return orderList(connection, employeeCode, QString(), kByPO);
}

db::Recordset sp_Inv_ListPOHeader_BySupplier(db::Connection& connection, const QString& employeeCode) {
    return orderList(connection, employeeCode, QString(), kBySupplier);
}

db::Recordset sp_Inv_ListPOHeaderUnProcessed(db::Connection& connection, const QString& employeeCode) {
    // An order with no state is treated as unprocessed, like 'U'.
    return orderList(connection, employeeCode, kUnprocessed, kByEntry);
}

db::Recordset sp_Inv_ListPOHeaderUnProcessed_ByPO(db::Connection& connection, const QString& employeeCode) {
    return orderList(connection, employeeCode, kUnprocessed, kByPO);
}

db::Recordset sp_Inv_ListPOHeaderUnProcessed_BySupplier(db::Connection& connection, const QString& employeeCode) {
    return orderList(connection, employeeCode, kUnprocessed, kBySupplier);
}

// Builds the same query as sp_Inv_ListPOHeaderUnProcessed without running it.
db::Query listPOHeaderUnProcessedQuery(const QString& employeeCode) {
    return orderListQuery(employeeCode, kUnprocessed, kByEntry);
}

db::Recordset sp_Inv_ListforRePO(db::Connection& connection, const QString& employeeCode) {
    // Lists only back-ordered orders that still have a back-ordered line with no re-order number.
    return orderList(connection, employeeCode, kReorderable, kByEntry);
}

SavedPOHeader sp_Inv_SavePOHeader(db::Connection& connection, const POHeaderValues& header,
                                  const QString& employeeCode) {
    return createHeader(connection, header, false, employeeCode);
}

SavedPOHeader sp_Inv_SavePOHeader_POEntered(db::Connection& connection, const POHeaderValues& header) {
    return createHeader(connection, header, true, QString());
}

void sp_Inv_SaveEditedPOHeader(db::Connection& connection, qint64 recordNumber, const POHeaderValues& header) {
    // Every column headerValues produces is rewritten, PONumber included, with no check that a new
    // number is free. EmployeeID, OrderStatus and isPrinted are left alone.
    const db::ColumnValues values = headerValues(header);
    QStringList assignments;
    db::Params params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    // The record number binds last, matching the WHERE placeholder after the SET list.
    params << recordNumber;
    connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET %1 WHERE RecordNumber = ?")
                           .arg(assignments.join(QStringLiteral(", "))),
                       params);
}

db::Recordset sp_Inv_SearchPODetails(db::Connection& connection, qint64 recordNumber) {
    // The Quantity column shows the ordered quantity, with no extra filter.
    return withPeriodsAsText(
        connection.open(kLineSelect.arg(QStringLiteral("COALESCE(D.Quantity, 0)"), QString()), {recordNumber}));
}

db::Recordset sp_Inv_SearchREPODetails(db::Connection& connection, qint64 recordNumber) {
    // For a re-order, the Quantity column shows the back-ordered amount, and only back-ordered
    // lines with no re-order number are listed.
    return withPeriodsAsText(connection.open(
        kLineSelect.arg(QStringLiteral("COALESCE(D.BackOrder, 0)"),
                        QStringLiteral("AND D.OrderStatus = 'B' AND D.RePONumber IS NULL")),
        {recordNumber}));
}

void sp_Inv_SavePODetails(db::Connection& connection, const POLineValues& line) {
    db::Transaction transaction(connection);
    // The sequence number is the next one within the order's RecordNumber. The transaction keeps
    // the numbering and the insert together.
    const qint64 sequence = db::nextNumber(connection, QStringLiteral("tbInvPODetails"),
                                           QStringLiteral("SequenceNumber"), QStringLiteral("RecordNumber = ?"),
                                           {line.recordNumber});
    // keyValue stores a zero key as null. A new line starts with nothing back-ordered or received,
    // in state 'U'.
    db::insertRow(connection, QStringLiteral("tbInvPODetails"),
                  {{QStringLiteral("RecordNumber"), line.recordNumber},
                   {QStringLiteral("SequenceNumber"), sequence},
                   {QStringLiteral("PONumber"), line.poNumber.trimmed()},
                   {QStringLiteral("ItemID"), line.itemID.trimmed()},
                   {QStringLiteral("Quantity"), QVariant::fromValue(line.quantity)},
                   {QStringLiteral("Packing"), QVariant::fromValue(line.packing)},
                   {QStringLiteral("DownTime"), QVariant::fromValue(line.downTime)},
                   {QStringLiteral("MinStock"), QVariant::fromValue(line.minStock)},
                   {QStringLiteral("AvgCons"), QVariant::fromValue(line.avgCons)},
                   {QStringLiteral("OnHand"), QVariant::fromValue(line.onHand)},
                   {QStringLiteral("StartDate"), dateValue(line.startDate)},
                   {QStringLiteral("EndDate"), dateValue(line.endDate)},
                   {QStringLiteral("UnitCost"), QVariant::fromValue(line.unitCost)},
                   {QStringLiteral("TotalCost"), QVariant::fromValue(line.totalCost)},
                   {QStringLiteral("MinimumOrAverage"), line.minimumOrAverage ? 1 : 0},
                   {QStringLiteral("LocationID"), line.locationID.trimmed()},
                   {QStringLiteral("Free"), QVariant::fromValue(line.free)},
                   {QStringLiteral("RIVNumber"), line.rivNumber.trimmed()},
                   {QStringLiteral("UnitOfMeasureID"), keyValue(line.unitOfMeasureID)},
                   {QStringLiteral("RIVRecordNumber"), keyValue(line.rivRecordNumber)},
                   {QStringLiteral("RIVSequenceNumber"), keyValue(line.rivSequenceNumber)},
                   {QStringLiteral("RIVItemID"), line.rivItemID.trimmed()},
                   {QStringLiteral("Discount"), QVariant::fromValue(line.discount)},
                   {QStringLiteral("NetAmount"), QVariant::fromValue(line.netAmount)},
                   {QStringLiteral("WithVAT"), line.withVAT.trimmed()},
                   {QStringLiteral("BackOrder"), 0},
                   {QStringLiteral("QuantityRecv"), 0},
                   {QStringLiteral("OrderStatus"), QStringLiteral("U")}});
    transaction.commit();
}

db::Recordset sp_Inv_ListFree(db::Connection& connection, qint64 recordNumber) {
    // The unit cost is the total divided by the quantity and rounded to five places; 10 over 3
    // gives 3.33333. Multiplying by 1.0 prevents integer division. A zero or null quantity gives 0
    // instead of dividing by zero.
    return connection.open(
        QStringLiteral("SELECT F.ItemID AS Code, M.ItemName AS Description, "
                       "COALESCE(F.Quantity, 0) AS Qty, "
                       "CASE WHEN COALESCE(F.Quantity, 0) = 0 THEN 0 "
                       "ELSE ROUND(F.TotalCost * 1.0 / F.Quantity, 5) END AS \"Unit Cost\", "
                       "COALESCE(F.TotalCost, 0) AS \"Total Cost\" "
                       "FROM tbInvPOFree F LEFT OUTER JOIN tbInvMaster M ON M.ItemID = F.ItemID "
                       "WHERE F.PORecordNumber = ? ORDER BY M.ItemName, F.ItemID"),
        {recordNumber});
}

void sp_Inv_SaveFreeGoods(db::Connection& connection, const FreeGoodValues& free) {
    // Each call inserts a new free-goods row, with no sequence number and no transaction of its
    // own.
    db::insertRow(connection, QStringLiteral("tbInvPOFree"),
                  {{QStringLiteral("PORecordNumber"), free.recordNumber},
                   {QStringLiteral("ItemID"), free.itemID.trimmed()},
                   {QStringLiteral("Quantity"), QVariant::fromValue(free.quantity)},
                   {QStringLiteral("PONumber"), free.poNumber.trimmed()},
                   {QStringLiteral("TotalCost"), QVariant::fromValue(free.totalCost)}});
}

}  // namespace database
