#include "database/procedures/BrandOfGeneric.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/RequisitionOnOrder.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

namespace database {

namespace {

// What the order side reads of the departments' requisitions. A requisition line D (of header
// H) asks for Qty of an item, or, as a generic line (Generic = 1), of any brand of the generic
// whose code it holds in ItemID. Order lines name the requisition line they came from
// (RIVRecordNumber, RIVSequenceNumber); the sum of their quantities is what the line has on
// order, and the line is pending while that is less than it asks for. Requisition and order
// lines count the same unit, the item's own: their packings take no part (RequisitionOnOrder.h).

// Item B (kept at the location as BI) is a brand of generic line D: of the generic whose code
// the line holds, or under the GL code that a line of the For Order chart holds.
const QString kBrandOfGenericLine = brandOfGeneric(QStringLiteral("D.ItemID"));

// A brand of the generic of line D that is active in the product file and at the requisition's
// location.
const QString kBrandOfLine = QStringLiteral(
    "SELECT B.SupplierID FROM tbInvMaster B INNER JOIN tbInvent BI ON BI.ItemID = B.ItemID "
    "AND BI.LocationID = H.LocationID WHERE %1 "
    "AND COALESCE(B.ItemStatus, 0) = 0 AND COALESCE(BI.ItemStatus, 0) = 0").arg(kBrandOfGenericLine);

// Line D belongs to the supplier (one bound value, twice): its item is the supplier's, or,
// on a generic line, a brand of the generic at the location is.
const QString kLineOfSupplier = QStringLiteral(
    "((COALESCE(D.Generic, 0) = 0 AND D.ItemID IN (SELECT ItemID FROM tbInvMaster "
    "WHERE SupplierID = ?)) OR (D.Generic = 1 AND EXISTS (%1 AND B.SupplierID = ?)))")
                                      .arg(kBrandOfLine);

// Every supplier of line D: (SupplierID, RecordNumber, SequenceNumber), each line once per
// supplier, for the requisitions that the filter (on H) keeps.
QString suppliersOfLines(const QString& headerFilter) {
    return QStringLiteral(
               "SELECT M.SupplierID, D.RecordNumber, D.SequenceNumber FROM tbInvRIVHeader H "
               "INNER JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
               "INNER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
               "WHERE COALESCE(D.Generic, 0) = 0 AND %1 AND %2 "
               "UNION "
               "SELECT B.SupplierID, D.RecordNumber, D.SequenceNumber FROM tbInvRIVHeader H "
               "INNER JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
               "INNER JOIN tbInvent BI ON BI.LocationID = H.LocationID "
               "INNER JOIN tbInvMaster B ON B.ItemID = BI.ItemID AND %3 "
               "WHERE D.Generic = 1 AND COALESCE(B.ItemStatus, 0) = 0 "
               "AND COALESCE(BI.ItemStatus, 0) = 0 AND %1 AND %2")
        .arg(headerFilter, requisitionLinePending(), kBrandOfGenericLine);
}

QDateTime midnight(QDate date) { return QDateTime(date, QTime(0, 0)); }

// Requisitions of an ordinary purchase or, with ep, of an emergency purchase.
QString kindFilter(bool ep) {
    return ep ? QStringLiteral("COALESCE(H.isEP, 0) = 1") : QStringLiteral("COALESCE(H.isEP, 0) = 0");
}

// ---- Suppliers ------------------------------------------------------------------------------

// The suppliers of the lines still to be ordered of the location's requisitions dated in the
// month of the date.
db::Recordset listSuppliers(db::Connection& connection, QDate date, const QString& locationID, bool ep) {
    const QDate first = date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
    const QString filter =
        QStringLiteral("H.LocationID = ? AND H.RIVDate >= ? AND H.RIVDate < ? AND ") + kindFilter(ep);
    const db::Params headerParams{locationID.trimmed(), midnight(first), midnight(first.addMonths(1))};
    return connection.open(
        QStringLiteral("SELECT S.SupplierID AS Code, S.SupplierName AS Supplier, COUNT(*) AS \"# of Items\" "
                       "FROM (%1) L INNER JOIN tbInvSupplier S ON S.SupplierID = L.SupplierID "
                       "GROUP BY S.SupplierID, S.SupplierName ORDER BY S.SupplierName, S.SupplierID")
            .arg(suppliersOfLines(filter)),
        headerParams + headerParams);
}

}  // namespace

db::Recordset sp_Inv_SearchSupplierWithRequisition(db::Connection& connection, QDate date,
                                                   const QString& locationID, const QString& typedCode) {
    const QString typed = typedCode.trimmed();
    const db::Params headerParams{locationID.trimmed(), midnight(date.addDays(1))};
    db::Params params = headerParams + headerParams;
    QString narrowed;
    if (!typed.isEmpty()) {
        narrowed = QStringLiteral("WHERE S.SupplierID = ? OR %1 ")
                       .arg(db::Dialect::startsWithInsensitive(QStringLiteral("S.SupplierName")));
        params << typed << db::Dialect::startsWithParams(typed);
    }
    return connection.open(
        QStringLiteral("SELECT S.SupplierID AS Code, S.SupplierName AS Supplier, COUNT(*) AS \"# of Items\" "
                       "FROM (%1) L INNER JOIN tbInvSupplier S ON S.SupplierID = L.SupplierID %2"
                       "GROUP BY S.SupplierID, S.SupplierName ORDER BY S.SupplierName, S.SupplierID")
            .arg(suppliersOfLines(QStringLiteral("H.LocationID = ? AND H.RIVDate < ?")), narrowed),
        params);
}

namespace {

// ---- Requisitions ---------------------------------------------------------------------------

// The location's requisitions dated up to the date with lines of the supplier still to be
// ordered (with ep: its emergency requisitions with any line still to be ordered, whatever the
// supplier), oldest first.
db::Recordset listRequisitions(db::Connection& connection, QDate date, const QString& locationID,
                               const QString& supplierID, bool ep) {
    const QString supplier = supplierID.trimmed();
    db::Params params{locationID.trimmed(), midnight(date.addDays(1))};
    QString lines = QStringLiteral("D.RecordNumber = H.RecordNumber AND ") + requisitionLinePending();
    if (!ep) {
        lines += QStringLiteral(" AND ") + kLineOfSupplier;
        params << supplier << supplier;
    }
    const db::Recordset found = connection.open(
        QStringLiteral("SELECT H.RIVNumber, H.RecordNumber, H.RIVDate, H.FirstSaveStamp FROM tbInvRIVHeader H "
                       "WHERE H.LocationID = ? AND H.RIVDate < ? AND %1 "
                       "AND EXISTS (SELECT 1 FROM tbInvRIVDetails D WHERE %2) "
                       "ORDER BY H.RIVDate, H.RIVNumber, H.RecordNumber")
            .arg(kindFilter(ep), lines),
        params);
    db::Recordset result({QStringLiteral("RIV #"), QStringLiteral("Rec. #"), QStringLiteral("RIV Date"),
                          QStringLiteral("FirstSaveStamp")});
    for (int row = 0; row < found.recordCount(); ++row)
        result.addRow({found.valueAt(row, 0), found.valueAt(row, 1), periodText(found.valueAt(row, 2)),
                       found.valueAt(row, 3)});
    return result;
}

// ---- Lines of one requisition ---------------------------------------------------------------

// The requisition's lines of the supplier (with ep: every line) in their order.
db::Recordset listLines(db::Connection& connection, qint64 recordNumber, const QString& supplierID, bool ep) {
    const QString supplier = supplierID.trimmed();
    db::Params params{recordNumber};
    QString bySupplier;
    if (!ep) {
        bySupplier = QStringLiteral("AND ") + kLineOfSupplier;
        params << supplier << supplier;
    }
    const db::Recordset lines = connection.open(
        QStringLiteral(
            "SELECT CASE WHEN COALESCE(D.Generic, 0) = 1 THEN D.ItemID ELSE COALESCE(M.GenericID, '') "
            "END AS GenericID, D.ItemID, COALESCE(NULLIF(D.Description, ''), M.ItemName, '') AS Description, "
            "COALESCE(D.Packing, 0) AS Packing, COALESCE(D.Qty, 0) AS Qty, %1 AS OnOrder, "
            "COALESCE(D.UnitCost, 0) AS UnitCost, D.SequenceNumber, "
            "(SELECT P.PONumber FROM tbInvPODetails P WHERE P.RIVRecordNumber = D.RecordNumber "
            "AND P.RIVSequenceNumber = D.SequenceNumber ORDER BY P.RecordNumber DESC LIMIT 1) AS PONumber, "
            "H.LocationID FROM tbInvRIVDetails D "
            "INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "WHERE D.RecordNumber = ? %2 ORDER BY D.SequenceNumber")
            .arg(requisitionLineOnOrder(), bySupplier),
        params);
    db::Recordset result({QStringLiteral("GenericID"), QStringLiteral("Code"),
                          QStringLiteral("Description"), QStringLiteral("Packing"),
                          QStringLiteral("For Order"), QStringLiteral("PO Qty."),
                          QStringLiteral("UnitCost"), QStringLiteral("SequenceNumber"),
                          QStringLiteral("PO #"), QStringLiteral("LocationID")});
    for (int row = 0; row < lines.recordCount(); ++row) {
        result.addRow({lines.valueAt(row, 0), lines.valueAt(row, 1), lines.valueAt(row, 2), lines.valueAt(row, 3),
                       db::field::decimal(lines.valueAt(row, 4)).toDouble(),
                       db::field::decimal(lines.valueAt(row, 5)).toDouble(),
                       db::field::decimal(lines.valueAt(row, 6)).toDouble(), lines.valueAt(row, 7),
                       db::field::text(lines.valueAt(row, 8)), lines.valueAt(row, 9)});
    }
    return result;
}

// The brands of the generic (a generic's code, or a GL code) active in the product file and at
// the location (and, unless ep, supplied by the supplier), by name.
db::Recordset listBrands(db::Connection& connection, const QString& genericID, const QString& locationID,
                         const QString& supplierID, bool ep) {
    db::Params params{locationID.trimmed(), genericID.trimmed(), genericID.trimmed()};
    QString bySupplier;
    if (!ep) {
        bySupplier = QStringLiteral("AND M.SupplierID = ?");
        params << supplierID.trimmed();
    }
    return connection.open(
        QStringLiteral("SELECT COALESCE(G.GenericName, M.GenericID) AS GenericName, M.ItemID AS Code, "
                       "M.ItemName AS Description, COALESCE(M.Packing, 0) AS Packing, "
                       "COALESCE(M.ListCost, 0) AS UnitCost FROM tbInvMaster M "
                       "INNER JOIN tbInvent I ON I.ItemID = M.ItemID AND I.LocationID = ? "
                       "LEFT OUTER JOIN tbforGeneric G ON G.GenericID = M.GenericID "
                       "WHERE (M.GenericID = ? OR COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode)) = ?) "
                       "AND COALESCE(M.ItemStatus, 0) = 0 "
                       "AND COALESCE(I.ItemStatus, 0) = 0 %1 ORDER BY M.ItemName, M.ItemID")
            .arg(bySupplier),
        params);
}

}  // namespace

db::Recordset sp_Inv_List_RIV_OtherSupplier(db::Connection& connection, qint64 recordNumber,
                                            const QString& supplierID) {
    return connection.open(
        QStringLiteral("SELECT D.ItemID AS Code, M.GLCode, COALESCE(NULLIF(D.Description, ''), "
                       "M.ItemName, '') AS Description, M.SupplierID, S.SupplierName, "
                       "COALESCE(D.Qty, 0) AS ForOrder, COALESCE(D.Packing, 0) AS Packing "
                       "FROM tbInvRIVDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
                       "WHERE D.RecordNumber = ? AND COALESCE(D.Generic, 0) = 0 "
                       "AND COALESCE(M.SupplierID, '') <> ? ORDER BY D.SequenceNumber"),
        {recordNumber, supplierID.trimmed()});
}

db::Recordset sp_Inv_List_RIV_Suppliers(db::Connection& connection, QDate date, const QString& locationID) {
    return listSuppliers(connection, date, locationID, false);
}

db::Recordset sp_Inv_List_RIV_Suppliers_EP(db::Connection& connection, QDate date, const QString& locationID) {
    return listSuppliers(connection, date, locationID, true);
}

db::Recordset sp_Inv_List_RIV(db::Connection& connection, QDate date, const QString& locationID,
                              const QString& supplierID) {
    return listRequisitions(connection, date, locationID, supplierID, false);
}

db::Recordset sp_Inv_List_RIV_EP(db::Connection& connection, QDate date, const QString& locationID) {
    return listRequisitions(connection, date, locationID, QString(), true);
}

db::Recordset sp_Inv_List_RIV_Details(db::Connection& connection, qint64 recordNumber, const QString& supplierID) {
    return listLines(connection, recordNumber, supplierID, false);
}

db::Recordset sp_Inv_List_RIV_Details_EP(db::Connection& connection, qint64 recordNumber) {
    return listLines(connection, recordNumber, QString(), true);
}

db::Recordset sp_Inv_List_RIV_Details_GLCode_Only(db::Connection& connection, const QString& genericID,
                                                  const QString& locationID, const QString& supplierID) {
    return listBrands(connection, genericID, locationID, supplierID, false);
}

db::Recordset sp_Inv_List_RIV_Details_GLCode_Only_EP(db::Connection& connection, const QString& genericID,
                                                     const QString& locationID) {
    return listBrands(connection, genericID, locationID, QString(), true);
}

}  // namespace database
