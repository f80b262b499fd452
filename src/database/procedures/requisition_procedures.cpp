/*
 * Reads and writes purchase requisitions (a tbInvRIVHeader row and its tbInvRIVDetails lines). It
 * also lists them with a state worked out from the order lines that point back at them. A new
 * header gets its record number from db::nextNumber and a unique "RIV-" number; its lines are
 * inserted one by one under that record number. Header inserts and updates share one column
 * mapping, so both write the same fields. Lists and the search query resolve the requisitioner's
 * name and the latest order number per requisition or per line.
 */
#include "database/procedures/EmployeeName.h"
#include "database/procedures/RequisitionOnOrder.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Numbering.h"

namespace database {

namespace {

// Used as the source of errors raised here.
const QString kSource = QStringLiteral("Purchase Requisition");

// An invalid date is written as a typed NULL datetime, not as an invalid value.
QVariant dateValue(const QDateTime& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Passes the decimal through as a QVariant, so its exact value reaches the query.
QVariant amount(const inv::Decimal& value) { return QVariant::fromValue(value); }

// The requisition H's state letter (see RequisitionProcedures.h).
QString stateOfRequisition() {
    // 'A' means no order line refers to the requisition yet. 'B' means some order exists and at
    // least one line is still pending. 'C' means orders exist and no line is pending.
    return QStringLiteral(
               "CASE WHEN NOT EXISTS (SELECT 1 FROM tbInvPODetails P WHERE P.RIVRecordNumber = H.RecordNumber) "
               "THEN 'A' WHEN EXISTS (SELECT 1 FROM tbInvRIVDetails D WHERE D.RecordNumber = H.RecordNumber "
               "AND %1) THEN 'B' ELSE 'C' END")
        .arg(requisitionLinePending());
}

// The requisitioner's name, else the code.
QString requisitionerName() {
    // An empty employee name falls back to the requisitioner's code, then to ''.
    return QStringLiteral("COALESCE(NULLIF(%1, ''), H.RequisitionerID, '')").arg(employeeNameExpression("E"));
}

// Only requisitions at locations linked to the user in tbInvUserLocation are listed. With
// withComplete false, state 'C' rows are dropped. The order shown is the highest order record
// number that refers to the requisition. The total is the sum of Qty × UnitCost, rounded to 2
// places.
db::Recordset requisitionList(db::Connection& connection, const QString& employeeCode, bool withComplete) {
    const QString list = QStringLiteral(
        "SELECT H.RecordNumber, COALESCE(L.Location, H.LocationID, '') AS Dept, H.RIVNumber, H.RIVDate, "
        "COALESCE(PH.PONumber, '') AS PONumber, PH.OrderDate, "
        "(SELECT %1 FROM tbInvRIVDetails D WHERE D.RecordNumber = H.RecordNumber) AS TotalCost, "
        "%2 AS Requisitioner, H.LocationID, %3 AS State, H.FirstSaveStamp "
        "FROM tbInvRIVHeader H "
        "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "LEFT OUTER JOIN tbInvEmployee E ON E.EmployeeID = H.RequisitionerID "
        "LEFT OUTER JOIN tbInvPOHeader PH ON PH.RecordNumber = (SELECT MAX(P.RecordNumber) "
        "FROM tbInvPODetails P WHERE P.RIVRecordNumber = H.RecordNumber) "
        "WHERE H.LocationID IN (SELECT U.LocationID FROM tbInvUserLocation U WHERE U.UserID = ?)")
                             .arg(db::Dialect::roundedToScale(
                                      QStringLiteral("COALESCE(SUM(COALESCE(D.Qty, 0) * COALESCE(D.UnitCost, 0)), 0)"), 2),
                                  requisitionerName(), stateOfRequisition());
    // The state is computed in the inner query, so the outer query can both filter on it and turn
    // the letter into its status text.
    return connection.open(
        QStringLiteral("SELECT R.RecordNumber AS \"Rec. #\", R.Dept AS \"Requesting Dept.\", R.RIVNumber AS \"RIV #\", "
                       "R.RIVDate AS \"RIV Date\", R.PONumber AS \"PO #\", R.OrderDate AS \"PO Date\", "
                       "R.TotalCost AS \"Total Cost\", R.Requisitioner, R.LocationID, "
                       "CASE R.State WHEN 'A' THEN 'Pending Order' WHEN 'B' THEN 'with Purchase Order' "
                       "ELSE 'Complete' END AS Status, R.State, R.FirstSaveStamp "
                       "FROM (%1) R %2 ORDER BY R.RIVDate DESC, R.RecordNumber DESC")
            .arg(list, withComplete ? QString() : QStringLiteral("WHERE R.State <> 'C'")),
        {employeeCode.trimmed()});
}

// "RIV-" and the record number in at least four digits; a letter is added in the rare case that
// a requisition of older data holds that number already.
QString madeRIVNumber(db::Connection& connection, qint64 record) {
    // The record number is padded to four digits, so 7 gives "RIV-0007" and 12345 gives
    // "RIV-12345".
    const QString base = QStringLiteral("RIV-%1").arg(record, 4, 10, QLatin1Char('0'));
    QString number = base;
    for (char suffix = 'A';
         connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RIVNumber = ?"), {number})
                 .toLongLong() > 0;
         ++suffix) {
        // The loop tries the base, then A through Z. When "…Z" is also taken, suffix becomes the
        // character after 'Z' and this throws, so at most 27 numbers are tried.
        if (suffix > 'Z')
            throw inv::Error(-1, kSource, QStringLiteral("No free R.I.V. number is left for %1.").arg(base));
        number = base + QLatin1Char(suffix);
    }
    return number;
}

// Insert and update both use this mapping. RecordNumber and RIVNumber are not in it, so an update
// never changes them. IDs are trimmed, but Purpose is stored as given.
db::ColumnValues headerValues(const RIVHeader& h) {
    return {{QStringLiteral("RIVDate"), dateValue(h.rivDate)},
            {QStringLiteral("LocationID"), h.locationID.trimmed()},
            {QStringLiteral("Purpose"), h.purpose},
            {QStringLiteral("RequisitionerID"), h.requisitionerID.trimmed()},
            {QStringLiteral("UserID"), h.userID.trimmed()},
            {QStringLiteral("isEP"), h.isEP ? 1 : 0}};
}

}  // namespace

db::Recordset sp_Inv_ListRIVHeader(db::Connection& connection, const QString& employeeCode) {
    return requisitionList(connection, employeeCode, false);
}

db::Recordset sp_Inv_ListRIVHeaderUnProcessed(db::Connection& connection, const QString& employeeCode) {
    return requisitionList(connection, employeeCode, true);
}

// Returns nullopt when no header has the record number. An unknown location gives an empty
// Location, and a NULL isEP reads as false.
std::optional<RIVHeader> sp_Inv_SearchRIVHeader(db::Connection& connection, qint64 recordNumber) {
    const db::Recordset found = connection.open(
        QStringLiteral("SELECT H.RecordNumber, H.RIVNumber, H.RIVDate, H.LocationID, "
                       "COALESCE(L.Location, '') AS Location, H.Purpose, H.RequisitionerID, H.UserID, "
                       "COALESCE(H.isEP, 0) AS isEP FROM tbInvRIVHeader H "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID WHERE H.RecordNumber = ?"),
        {recordNumber});
    if (found.isEmpty())
        return std::nullopt;
    return RIVHeader{found.integer(QStringLiteral("RecordNumber")), found.text(QStringLiteral("RIVNumber")),
                     found.dateTime(QStringLiteral("RIVDate")),      found.text(QStringLiteral("LocationID")),
                     found.text(QStringLiteral("Location")),         found.text(QStringLiteral("Purpose")),
                     found.text(QStringLiteral("RequisitionerID")),  found.text(QStringLiteral("UserID")),
                     found.flag(QStringLiteral("isEP"))};
}

// Lines come back in sequence order, and UOMName is empty when the unit code has no match.
std::vector<RIVLine> sp_Inv_SearchRIVDetails(db::Connection& connection, qint64 recordNumber) {
    db::Recordset rows = connection.open(
        QStringLiteral("SELECT D.*, COALESCE(U.UnitOfMeasure, '') AS UOMName FROM tbInvRIVDetails D "
                       "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = D.UOM "
                       "WHERE D.RecordNumber = ? ORDER BY D.SequenceNumber"),
        {recordNumber});
    std::vector<RIVLine> lines;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        RIVLine l;
        l.sequenceNumber = rows.integer(QStringLiteral("SequenceNumber"));
        l.itemID = rows.text(QStringLiteral("ItemID"));
        l.description = rows.text(QStringLiteral("Description"));
        l.packing = rows.decimal(QStringLiteral("Packing"));
        l.qty = rows.decimal(QStringLiteral("Qty"));
        l.uom = rows.integer(QStringLiteral("UOM"));
        l.uomName = rows.text(QStringLiteral("UOMName"));
        l.unitCost = rows.decimal(QStringLiteral("UnitCost"));
        l.unitCost1 = rows.decimal(QStringLiteral("UnitCost1"));
        l.unitCost2 = rows.decimal(QStringLiteral("UnitCost2"));
        l.unitCost3 = rows.decimal(QStringLiteral("UnitCost3"));
        l.boh = rows.decimal(QStringLiteral("BOH"));
        l.amc = rows.decimal(QStringLiteral("AMC"));
        l.dDate = rows.date(QStringLiteral("DDate"));
        l.dQty = rows.decimal(QStringLiteral("DQty"));
        l.generic = rows.flag(QStringLiteral("Generic"));
        l.dt = rows.decimal(QStringLiteral("DT"));
        l.ssl = rows.decimal(QStringLiteral("SSL"));
        l.remarks = rows.text(QStringLiteral("Remarks"));
        lines.push_back(l);
    }
    return lines;
}

// The record number is taken before the RIV number is derived, and both are put ahead of the
// header columns in the insert. The caller needs the returned record number to save the lines.
SavedRIVHeader sp_Inv_SaveRIVHeader_New(db::Connection& connection, const RIVHeader& header) {
    const qint64 record =
        db::nextNumber(connection, QStringLiteral("tbInvRIVHeader"), QStringLiteral("RecordNumber"));
    const QString number = madeRIVNumber(connection, record);
    db::ColumnValues values = headerValues(header);
    values.insert(values.begin(), {{QStringLiteral("RecordNumber"), record}, {QStringLiteral("RIVNumber"), number}});
    db::insertRow(connection, QStringLiteral("tbInvRIVHeader"), values);
    return {record, number};
}

// header.recordNumber must be set; it binds last, to the WHERE clause. Returns false when no row
// has that record number.
bool sp_Inv_SaveEditRIVHeader_New(db::Connection& connection, const RIVHeader& header) {
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : headerValues(header)) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    params << header.recordNumber;
    return connection.execute(QStringLiteral("UPDATE tbInvRIVHeader SET %1 WHERE RecordNumber = ?")
                                  .arg(assignments.join(QStringLiteral(", "))),
                              params) > 0;
}

// A UOM of 0 is stored as NULL, as is an invalid DDate. Packing is rounded half-even to a whole
// number, so 2.5 becomes 2 and 3.5 becomes 4.
void sp_Inv_SaveRIVDetails(db::Connection& connection, qint64 recordNumber, const RIVLine& l) {
    db::insertRow(connection, QStringLiteral("tbInvRIVDetails"),
                  {{QStringLiteral("RecordNumber"), recordNumber},
                   {QStringLiteral("SequenceNumber"), l.sequenceNumber},
                   {QStringLiteral("ItemID"), l.itemID.trimmed()},
                   {QStringLiteral("BOH"), amount(l.boh)},
                   {QStringLiteral("Qty"), amount(l.qty)},
                   {QStringLiteral("UOM"), l.uom != 0 ? QVariant(l.uom) : QVariant(QMetaType(QMetaType::LongLong))},
                   {QStringLiteral("AMC"), amount(l.amc)},
                   {QStringLiteral("DDate"), dateValue(l.dDate.isValid() ? QDateTime(l.dDate, QTime(0, 0)) : QDateTime())},
                   {QStringLiteral("DQty"), amount(l.dQty)},
                   {QStringLiteral("UnitCost"), amount(l.unitCost)},
                   {QStringLiteral("Generic"), l.generic ? 1 : 0},
                   {QStringLiteral("Description"), l.description},
                   {QStringLiteral("DT"), amount(l.dt)},
                   {QStringLiteral("SSL"), amount(l.ssl)},
                   {QStringLiteral("Packing"), qint64(l.packing.roundedHalfEven(0).units())},
                   {QStringLiteral("UnitCost1"), amount(l.unitCost1)},
                   {QStringLiteral("UnitCost2"), amount(l.unitCost2)},
                   {QStringLiteral("UnitCost3"), amount(l.unitCost3)},
                   {QStringLiteral("Remarks"), l.remarks.trimmed()}});
}

// The end date is inclusive, because the upper bound is the midnight after it. An empty search
// text adds no filter. A line shows 'COMPLETE' once its latest order exists and it is no longer
// pending.
db::Recordset sp_Inv_PRQuery(db::Connection& connection, const QString& locationID, QDate start, QDate end,
                             const QString& searchText) {
    QVariantList params{locationID.trimmed(), QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))};
    QString search;
    if (!searchText.isEmpty()) {
        QStringList matches;
        // Each column's condition and its pattern parameter are appended together, so the four
        // placeholders stay in step with their values.
        for (const char* column : {"H.RIVNumber", "D.ItemID", "D.Description", "H.Purpose"}) {
            matches << connection.dialect().likeInsensitive(QLatin1String(column));
            params << db::Dialect::containsPattern(searchText);
        }
        search = QStringLiteral("AND (%1) ").arg(matches.join(QStringLiteral(" OR ")));
    }
    return connection.open(
        QStringLiteral("SELECT H.RIVNumber AS \"RIV #\", COALESCE(D.Description, '') AS \"Item Description\", "
                       "H.RIVDate AS \"RIV Date\", D.ItemID AS \"Item Code\", COALESCE(D.Qty, 0) AS Qty, "
                       "COALESCE(PH.PONumber, '') AS \"PO #\", PH.OrderDate AS \"PO Date\", %1 AS \"PO Qty\", "
                       "CASE WHEN PH.RecordNumber IS NOT NULL AND NOT (%2) THEN 'COMPLETE' ELSE '' END AS Complete, "
                       "%3 AS Requisitioner, COALESCE(H.Purpose, '') AS Justification "
                       "FROM tbInvRIVDetails D INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber "
                       "LEFT OUTER JOIN tbInvEmployee E ON E.EmployeeID = H.RequisitionerID "
                       "LEFT OUTER JOIN tbInvPOHeader PH ON PH.RecordNumber = (SELECT MAX(P.RecordNumber) "
                       "FROM tbInvPODetails P WHERE P.RIVRecordNumber = D.RecordNumber "
                       "AND P.RIVSequenceNumber = D.SequenceNumber) "
                       "WHERE H.LocationID = ? AND H.RIVDate >= ? AND H.RIVDate < ? %4"
                       "ORDER BY H.RIVDate, H.RIVNumber, D.SequenceNumber")
            .arg(requisitionLineOnOrder(), requisitionLinePending(), requisitionerName(), search),
        params);
}

}  // namespace database
