#include "receiving/ReceivingDocuments.h"

#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "receiving/OrderLineStates.h"

namespace receiving {

db::Query openDocumentsQuery(const QString& summaryCode, const QString& userID, const QString& deptAccess) {
    // An open header has no status; the partial index on open headers finds them.
    const QString open = QStringLiteral("(%1.Status IS NULL OR %1.Status = '')");
    QString sql = QStringLiteral(
        "SELECT H.RecordNumber, L.Location, S.SupplierName, H.TransNum AS \"Doc. #\", "
        "H.TransDate AS \"Trans. Date\", CAST(R.RRTotal AS NUMERIC(16,5)) AS \"Total Cost\", "
        "H.SupplierID, H.PONumber AS \"PO/Inv#\", H.Remarks, H.PORecordNumber, H.PU_ID "
        "FROM tbInvRRHeader H "
        "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "INNER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
        "INNER JOIN (SELECT D.RecordNumber, SUM(D.TotalNetCost) AS RRTotal FROM tbInvRRHeader O "
        "INNER JOIN tbInvRRDetails D ON D.RecordNumber = O.RecordNumber "
        "WHERE O.SummaryCode = ? AND %1 GROUP BY D.RecordNumber) R ON R.RecordNumber = H.RecordNumber "
        "INNER JOIN tbInvUserLocation U ON U.LocationID = H.LocationID AND U.UserID = ? "
        "WHERE H.SummaryCode = ? AND %2 ")
                      .arg(open.arg(QLatin1Char('O')), open.arg(QLatin1Char('H')));
    db::Params params = {summaryCode, userID, summaryCode};
    if (deptAccess != QLatin1String("A")) {
        sql += QStringLiteral("AND L.InventoryType = ? ");
        params << deptAccess;
    }
    sql += QStringLiteral("ORDER BY L.Location, S.SupplierName, H.TransNum");
    return {sql, params};
}

db::Recordset openDocuments(db::Connection& connection, const QString& summaryCode,
                            const QString& userID, const QString& deptAccess) {
    return connection.open(openDocumentsQuery(summaryCode, userID, deptAccess));
}

namespace {
const QString kHeaderTable = QStringLiteral("tbInvRRHeader");
}

database::DocumentState documentState(db::Connection& connection, qint64 recordNumber) {
    return database::documentState(connection, kHeaderTable, recordNumber);
}

database::DeleteResult deleteOpenDocument(db::Connection& connection, qint64 recordNumber) {
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        const database::DeleteResult result = database::deleteOpenHeader(connection, kHeaderTable, recordNumber);
        if (result != database::DeleteResult::Deleted)
            return result;
        releaseOrderLines(connection, recordNumber);
        connection.execute(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {recordNumber});
        connection.execute(QStringLiteral("DELETE FROM tbinvItemTransfer WHERE RecordNumber = ?"), {recordNumber});
        transaction.commit();
        return result;
    });
}

}  // namespace receiving
