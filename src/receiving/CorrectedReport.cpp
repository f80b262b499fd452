/*
 * Reads the header of a purchase receiving report, one with summary code 'PU', by its record
 * number into a CorrectedReportHeader, or returns nothing when no row matches.
 */
#include "receiving/CorrectedReport.h"

#include "platform/db/Connection.h"

namespace receiving {

std::optional<CorrectedReportHeader> correctedReportHeader(db::Connection& connection, qint64 recordNumber) {
    // COALESCE turns null texts into empty strings, while null dates stay null and read as
    // invalid. The inner joins drop any header whose location or supplier row is missing, and rows
    // with other summary codes are never returned.
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT H.TransDate, COALESCE(H.PONumber, '') AS POHeader, H.InvoiceDate, H.PODate, "
                       "COALESCE(H.RIVNumber, '') AS RIVNumber, H.RIVDate, "
                       "COALESCE(H.RequisitionerUserID, '') AS Requisitioner, COALESCE(H.Remarks, '') AS Remarks "
                       "FROM tbInvRRHeader H "
                       "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
                       "INNER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
                       "WHERE H.RecordNumber = ? AND H.SummaryCode = 'PU'"),
        {recordNumber});
    // An empty recordset, whether from no match or a failed join, gives nullopt rather than a
    // header of blanks.
    if (row.isEmpty())
        return std::nullopt;
    return CorrectedReportHeader{
        .transDate = row.dateTime(QStringLiteral("TransDate")),
        .poNumber = row.text(QStringLiteral("POHeader")),
        .invoiceDate = row.dateTime(QStringLiteral("InvoiceDate")),
        .poDate = row.dateTime(QStringLiteral("PODate")),
        .rivNumber = row.text(QStringLiteral("RIVNumber")),
        .rivDate = row.dateTime(QStringLiteral("RIVDate")),
        .requisitioner = row.text(QStringLiteral("Requisitioner")),
        .remarks = row.text(QStringLiteral("Remarks")),
    };
}

}  // namespace receiving
