/*
 * Builds the SQL behind the receiving pick windows. It decides which open purchase orders of a
 * supplier may be received, what remains due on each order line, and which receiving documents,
 * together with their corrections, can be picked. The shared fragments are spliced into statements
 * with QString::arg, so the line listings, the one-line still-due check and the item picker all
 * measure "remaining" the same way. Regular and emergency (isEP) orders go through the same
 * listOrders and listOrderLines and differ only in the flag. Document pickers build their WHERE
 * clause through documentFilter, which appends conditions and bound values in step.
 */
#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace database {

namespace {

// What a receiving report may still take of an order line, in the order's units: the paid
// quantity not yet received and the line's free goods while nothing of it was received. Lines
// held by an open receiving report ('X'), received in full ('P') or taken over by a re-order
// are not offered.
const QString kRemaining = QStringLiteral(
    "CASE WHEN COALESCE(D.Quantity, 0) > COALESCE(D.QuantityRecv, 0) "
    "THEN COALESCE(D.Quantity, 0) - COALESCE(D.QuantityRecv, 0) ELSE 0 END");
// Free goods are due only while nothing of the line was received. For example, Quantity 10, Free 2
// and QuantityRecv 0 leaves 10 + 2 = 12 due, but after 4 are received it leaves 6 + 0.
const QString kFreeDue = QStringLiteral(
    "CASE WHEN COALESCE(D.QuantityRecv, 0) = 0 THEN COALESCE(D.Free, 0) ELSE 0 END");
// A missing OrderStatus counts as 'U'. Only 'U' and 'B' lines with no RePONumber pass.
const QString kReceivableLine = QStringLiteral(
    "COALESCE(D.OrderStatus, 'U') IN ('U', 'B') AND D.RePONumber IS NULL");
// The line's total for what is still due: all of it for an untouched line, else in proportion.
const QString kAmountDue = QStringLiteral(
    "CASE WHEN COALESCE(D.QuantityRecv, 0) = 0 OR COALESCE(D.Quantity, 0) = 0 "
    "THEN COALESCE(D.TotalCost, 0) "
    "ELSE COALESCE(D.TotalCost, 0) * (%1) / D.Quantity END");
// The trim drops the joining space when name or description is missing, so an item with no master
// row gets an empty name.
const QString kProductName = QStringLiteral(
    "TRIM(COALESCE(M.ItemName, '') || ' ' || COALESCE(M.ItemDesc, ''))");

// Gives the 0 or 1 that is compared with COALESCE(H.isEP, 0), so a header with a null isEP counts
// as a regular order.
int epFlag(bool emergency) { return emergency ? 1 : 0; }

// Lists a supplier's orders at a location that are still 'U' or 'B', of one kind only (regular or
// emergency), sorted by order date and then record number. The column aliases are the headings the
// picker shows.
db::Recordset listOrders(db::Connection& connection, const QString& supplierID, const QString& locationID,
                         const QString& poNumber, bool emergency) {
    QString sql = QStringLiteral(
        "SELECT H.PONumber AS \"P.O. #\", H.OrderDate AS \"P.O. Date\", "
        "COALESCE(H.TotalCost, 0) AS Total, H.RIVNumber AS \"R.I.V #\", "
        "H.RIVDate AS \"R.I.V Date\", H.RecordNumber, H.InvoiceNumber AS \"Invoice #\", "
        "H.Remarks FROM tbInvPOHeader H "
        "WHERE H.SupplierID = ? AND H.LocationID = ? AND COALESCE(H.isEP, 0) = ? "
        "AND COALESCE(H.OrderStatus, 'U') IN ('U', 'B')");
    db::Params params{supplierID.trimmed(), locationID.trimmed(), epFlag(emergency)};
    // A blank order number lists every matching order. A given one adds its placeholder last,
    // matching its position as the fourth bound value.
    if (!poNumber.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND H.PONumber = ?");
        params << poNumber.trimmed();
    }
    return connection.open(sql + QStringLiteral(" ORDER BY H.OrderDate, H.RecordNumber"), params);
}

// Lists an order's receivable lines with what is still due and its amount. For example, Quantity
// 10, QuantityRecv 4, Free 2 and TotalCost 100 shows Qty. 6 and Amount 100 * 6 / 10 = 60, rounded
// by roundedToScale. The amount fragment has its own %1 filled with kRemaining before the outer
// arg runs, so no placeholder is left over.
db::Recordset listOrderLines(db::Connection& connection, qint64 orderRecordNumber, bool emergency) {
    return connection.open(
        QStringLiteral(
            "SELECT %1 AS \"Product Name\", %2 + %3 AS \"Qty.\", %4 AS Amount, "
            "D.ItemID AS Code, COALESCE(D.Packing, 0) AS Packing, D.SequenceNumber "
            "FROM tbInvPODetails D JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "WHERE D.RecordNumber = ? AND COALESCE(H.isEP, 0) = ? AND %5 "
            "ORDER BY D.SequenceNumber")
            .arg(kProductName, kRemaining, kFreeDue,
                 db::Dialect::roundedToScale(kAmountDue.arg(kRemaining)), kReceivableLine),
        {orderRecordNumber, epFlag(emergency)});
}

// Which documents of a supplier the invoice picker offers. A correction entry is no document of
// its own: it is listed with the document it corrects (same number), whose amount and lines it
// lowers. The entry windows name their location and may only correct or return against what
// was posted; the printing window names none and sees open documents too.
struct DocumentFilter {
    // The conditions as SQL text, one '?' for each value in params.
    QString where;
    // The bound values, in the same order as the '?' marks in where.
    db::Params params;
};

// Supplier and summary code always apply. A location adds itself and restricts to posted ('P')
// headers, and a document number adds TransNum. For example, a blank location and number lists
// every document of that supplier and code, open ones included.
DocumentFilter documentFilter(const QString& supplierID, const QString& locationID, const QString& documentNumber,
                              const QString& summaryCode) {
    DocumentFilter filter;
    filter.where = QStringLiteral("H.SupplierID = ? AND H.SummaryCode = ?");
    filter.params << supplierID.trimmed() << summaryCode.trimmed();
    const QString location = locationID.trimmed();
    if (!location.isEmpty()) {
        filter.where += QStringLiteral(" AND H.LocationID = ? AND H.Status = 'P'");
        filter.params << location;
    }
    const QString number = documentNumber.trimmed();
    if (!number.isEmpty()) {
        filter.where += QStringLiteral(" AND H.TransNum = ?");
        filter.params << number;
    }
    return filter;
}

}  // namespace

// Lists an order's receivable lines for the receiving grid, filtered by the header's location
// instead of the isEP flag. It gives the still-due paid quantity (OrigQty) and the free goods due
// as separate columns, plus their sum, and takes VAT from tbHospitalInfo for lines ordered with
// VAT. The multi-argument arg replaces every occurrence of %2 and %3, so both uses get the same
// fragment.
db::Recordset sp_Inv_ListPOItems(db::Connection& connection, qint64 orderRecordNumber, const QString& locationID) {
    return connection.open(
        QStringLiteral(
            "SELECT D.ItemID, %1 AS Description, %2 + %3 AS Quantity, "
            "COALESCE(D.Packing, 0) AS Packing, COALESCE(D.UnitCost, 0) AS ListCost, "
            "%4 AS Total, %2 AS OrigQty, %3 AS Free, D.SequenceNumber, "
            "COALESCE(D.Discount, 0) AS Discount, "
            "CASE WHEN UPPER(COALESCE(D.WithVAT, '')) IN ('Y', '1') "
            "THEN COALESCE((SELECT MAX(VAT) FROM tbHospitalInfo), 0) ELSE 0 END AS VAT "
            "FROM tbInvPODetails D JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "WHERE D.RecordNumber = ? AND H.LocationID = ? AND %5 "
            "ORDER BY D.SequenceNumber")
            .arg(kProductName, kRemaining, kFreeDue,
                 db::Dialect::roundedToScale(kAmountDue.arg(kRemaining)), kReceivableLine),
        {orderRecordNumber, locationID.trimmed()});
}

// Gives what one order line still owes as unreceived paid quantity plus free goods due. For
// example, Quantity 10, Free 2 and nothing received gives 12.
inv::Decimal orderLineStillDue(db::Connection& connection, qint64 orderRecordNumber, qint64 sequenceNumber) {
    return db::field::decimal(connection.scalar(
        QStringLiteral("SELECT %1 + %2 FROM tbInvPODetails D WHERE D.RecordNumber = ? AND D.SequenceNumber = ?")
            .arg(kRemaining, kFreeDue),
        {orderRecordNumber, sequenceNumber}));
}

// Lists the supplier's documents for the picker and leaves correction entries out of the list.
// Each document's Amount is the rounded TotalNetCost of its own lines plus the lines of every
// posted correction under the same summary code, supplier and TransNum.
db::Recordset sp_Inv_InvoiceListBasedOnSupplier(db::Connection& connection, const QString& supplierID,
                                                const QString& locationID, const QString& documentNumber,
                                                const QString& summaryCode) {
    const DocumentFilter filter = documentFilter(supplierID, locationID, documentNumber, summaryCode);
    // A return keeps the invoice it returns against where a receipt keeps its order number.
    return connection.open(
        QStringLiteral(
            "SELECT H.TransNum AS \"Invoice #\", H.TransDate AS Date, "
            "%1 AS Amount, H.PONumber AS \"P.O. #\", H.RIVNumber AS \"R.I.V #\", H.RecordNumber, "
            "H.FirstSaveStamp "
            "FROM tbInvRRHeader H WHERE %2 AND COALESCE(H.CorrectionEntry, 0) = 0 "
            "ORDER BY H.TransDate, H.RecordNumber")
            .arg(db::Dialect::roundedToScale(QStringLiteral(
                     "(SELECT COALESCE(SUM(D.TotalNetCost), 0) FROM tbInvRRDetails D "
                     "JOIN tbInvRRHeader C ON C.RecordNumber = D.RecordNumber "
                     "WHERE C.RecordNumber = H.RecordNumber OR (COALESCE(C.CorrectionEntry, 0) = 1 "
                     "AND C.SummaryCode = H.SummaryCode AND C.SupplierID = H.SupplierID "
                     "AND C.TransNum = H.TransNum AND C.Status = 'P'))")),
                 filter.where),
        filter.params);
}

// Lists the items of one document and its corrections. Lines are grouped by item, lot, expiry,
// packing and unit, with summed net quantity and cost, shown in the order each group first
// appears. HAVING drops groups whose net quantity is zero or less. For example, 10 received and a
// correction of -10 on the same lot is no longer offered.
db::Recordset sp_Inv_InvoiceListDetails(db::Connection& connection, const QString& supplierID,
                                        const QString& locationID, const QString& documentNumber,
                                        const QString& summaryCode) {
    const DocumentFilter filter = documentFilter(supplierID, locationID, documentNumber, summaryCode);
    // Without a document number no query runs. An empty recordset with the same column names is
    // returned, so callers can still bind columns by name.
    if (documentNumber.trimmed().isEmpty())
        return db::Recordset({QStringLiteral("Description"), QStringLiteral("Quantity"),
                              QStringLiteral("Amount"), QStringLiteral("ItemID"),
                              QStringLiteral("LotNumber"), QStringLiteral("ExpirationDate"),
                              QStringLiteral("Packing"), QStringLiteral("Unit")});
    // The document's corrections are under its number too; the header filter keeps to posted
    // ones when the entry windows ask.
    return connection.open(
        QStringLiteral(
            "SELECT %1 AS Description, %2 AS Quantity, %3 AS Amount, D.ItemID, "
            "COALESCE(D.LotNumber, '') AS LotNumber, D.ExpirationDate, "
            "COALESCE(D.Packing, 0) AS Packing, COALESCE(U.UnitOfMeasure, '') AS Unit "
            "FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
            "WHERE %4 "
            "GROUP BY D.ItemID, M.ItemName, M.ItemDesc, COALESCE(D.LotNumber, ''), "
            "D.ExpirationDate, COALESCE(D.Packing, 0), U.UnitOfMeasure "
            "HAVING %2 > 0 "
            "ORDER BY MIN(H.RecordNumber), MIN(D.LineNumber)")
            .arg(kProductName,
                 db::Dialect::roundedToScale(QStringLiteral("SUM(COALESCE(D.Quantity, 0))")),
                 db::Dialect::roundedToScale(QStringLiteral("SUM(COALESCE(D.TotalNetCost, 0))")),
                 filter.where),
        filter.params);
}

// Regular orders only, that is those whose isEP is 0 or null.
db::Recordset sp_Inv_ListPO(db::Connection& connection, const QString& supplierID, const QString& locationID,
                            const QString& poNumber) {
    return listOrders(connection, supplierID, locationID, poNumber, false);
}

// Emergency orders only, that is those whose isEP is 1.
db::Recordset sp_Inv_ListPO_EP(db::Connection& connection, const QString& supplierID, const QString& locationID,
                               const QString& poNumber) {
    return listOrders(connection, supplierID, locationID, poNumber, true);
}

// Lines of an order whose isEP is 0 or null; an emergency order gives no rows here.
db::Recordset sp_Inv_ListPODetails(db::Connection& connection, qint64 orderRecordNumber) {
    return listOrderLines(connection, orderRecordNumber, false);
}

// Lines of an order whose isEP is 1; a regular order gives no rows here.
db::Recordset sp_Inv_ListPODetails_EP(db::Connection& connection, qint64 orderRecordNumber) {
    return listOrderLines(connection, orderRecordNumber, true);
}

}  // namespace database
