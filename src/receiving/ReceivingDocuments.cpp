/*
 * Serves the register of open receiving reports and returns. It builds the listing query, maps a
 * summary code to the right it needs, and deletes an open document. A delete checks the right for
 * the document's code and removes the header only while it is still open. Only after that does it
 * release the order lines the document held and remove its details and transfer rows, all in one
 * retried transaction.
 */
#include "receiving/ReceivingDocuments.h"

#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "receiving/OrderLineStates.h"

namespace receiving {

db::Query openDocumentsQuery(const QString& summaryCode, const QString& userID, const QString& deptAccess) {
    // An open header has no status: the index of open headers finds them, and each one's lines
    // are summed on their own.
    QString sql = QStringLiteral(
        "SELECT H.RecordNumber, L.Location, S.SupplierName, H.TransNum AS \"Doc. #\", "
        "H.TransDate AS \"Trans. Date\", CAST((SELECT SUM(D.TotalNetCost) FROM tbInvRRDetails D "
        "WHERE D.RecordNumber = H.RecordNumber) AS NUMERIC(16,5)) AS \"Total Cost\", "
        "H.SupplierID, H.PONumber AS \"PO/Inv#\", H.Remarks, H.PORecordNumber, H.PU_ID, H.FirstSaveStamp "
        "FROM tbInvRRHeader H "
        "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "INNER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
        "INNER JOIN tbInvUserLocation U ON U.LocationID = H.LocationID AND U.UserID = ? "
        "WHERE H.SummaryCode = ? AND (H.Status IS NULL OR H.Status = '') "
        "AND EXISTS (SELECT 1 FROM tbInvRRDetails E WHERE E.RecordNumber = H.RecordNumber) ");
    // The parameters follow the placeholders in order: the user for the location join, the summary
    // code, then the optional inventory type.
    db::Params params = {userID, summaryCode};
    // "A" lists every department; any other value filters by location inventory type.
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

database::Right documentRight(const QString& summaryCode) {
    // The code is trimmed, so "RS " is a return, and anything else, empty included, needs Purchase
    // Recording.
    return summaryCode.trimmed() == QLatin1String("RS") ? database::Right::ReturnToSupplier
                                                        : database::Right::PurchaseRecording;
}

database::DeleteResult deleteOpenDocument(db::Connection& connection, const database::DocumentKey& document) {
    // Each retry opens its own transaction and repeats every step.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        const QString summaryCode =
            connection.scalar(QStringLiteral("SELECT SummaryCode FROM tbInvRRHeader WHERE %1").arg(document.condition()),
                              document.values())
                .toString();
        database::requireRight(connection, documentRight(summaryCode));
        const database::DeleteResult result = database::deleteOpenHeader(connection, kHeaderTable, document);
        // When the header was not deleted, the call returns before the commit and touches nothing
        // else.
        if (result != database::DeleteResult::Deleted)
            return result;
        const qint64 recordNumber = document.recordNumber;
        // Releasing must come before the details are deleted, because the held order lines are
        // found by reading tbInvRRDetails.
        releaseOrderLines(connection, recordNumber);
        connection.execute(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {recordNumber});
        connection.execute(QStringLiteral("DELETE FROM tbinvItemTransfer WHERE RecordNumber = ?"), {recordNumber});
        transaction.commit();
        return result;
    });
}

}  // namespace receiving
