#include "receiving/ReceivingDocuments.h"

#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "receiving/OrderLineStates.h"

namespace receiving {

db::Recordset openDocuments(db::Connection& connection, const QString& summaryCode,
                            const QString& userID, const QString& deptAccess) {
    QString sql = QStringLiteral(
        "SELECT H.RecordNumber, L.Location, S.SupplierName, H.TransNum AS \"Doc. #\", "
        "H.TransDate AS \"Trans. Date\", CAST(R.RRTotal AS NUMERIC(16,5)) AS \"Total Cost\", "
        "H.SupplierID, H.PONumber AS \"PO/Inv#\", H.Remarks, H.PORecordNumber, H.PU_ID "
        "FROM tbInvRRHeader H "
        "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "INNER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
        "INNER JOIN (SELECT RecordNumber, SUM(TotalNetCost) AS RRTotal FROM tbInvRRDetails "
        "GROUP BY RecordNumber) R ON R.RecordNumber = H.RecordNumber "
        "INNER JOIN tbInvUserLocation U ON U.LocationID = H.LocationID AND U.UserID = ? "
        "WHERE H.SummaryCode = ? AND COALESCE(H.Status, '') = '' ");
    db::Params params = {userID, summaryCode};
    if (deptAccess != QLatin1String("A")) {
        sql += QStringLiteral("AND L.InventoryType = ? ");
        params << deptAccess;
    }
    sql += QStringLiteral("ORDER BY L.Location, S.SupplierName, H.TransNum");
    return connection.open(sql, params);
}

DocumentState documentState(db::Connection& connection, qint64 recordNumber) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM tbInvRRHeader WHERE RecordNumber = ?"),
        {recordNumber});
    if (row.isEmpty())
        return DocumentState::Missing;
    return row.text(QStringLiteral("Status")).trimmed().isEmpty() ? DocumentState::Open
                                                                   : DocumentState::Posted;
}

DeleteResult deleteOpenDocument(db::Connection& connection, qint64 recordNumber) {
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // Deleting the header first holds it against a posting until this transaction ends.
        const int deleted = connection.execute(
            QStringLiteral("DELETE FROM tbInvRRHeader WHERE RecordNumber = ? AND COALESCE(Status, '') = ''"),
            {recordNumber});
        if (deleted == 0)
            return documentState(connection, recordNumber) == DocumentState::Posted
                       ? DeleteResult::AlreadyPosted
                       : DeleteResult::NotFound;
        releaseOrderLines(connection, recordNumber);
        connection.execute(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {recordNumber});
        connection.execute(QStringLiteral("DELETE FROM tbinvItemTransfer WHERE RecordNumber = ?"), {recordNumber});
        transaction.commit();
        return DeleteResult::Deleted;
    });
}

}  // namespace receiving
