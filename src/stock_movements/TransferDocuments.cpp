#include "stock_movements/TransferDocuments.h"

#include "platform/db/Connection.h"

namespace stock_movements {

db::Recordset openTransfers(db::Connection& connection, const QString& userID, const QString& deptAccess) {
    const QString total = db::Dialect::roundedToScale(QStringLiteral("SUM(D.Quantity * D.UnitCost)"), 4);
    QString sql = QStringLiteral(
        "SELECT H.RecordNumber, L.Location AS \"Source Location\", T.Location AS \"Target Location\", "
        "H.TransNum AS \"Document #\", H.TransDate AS \"Trans. Date\", H.LocationID AS LocationId, "
        "H.TargetLocationID, "
        "(SELECT %1 FROM tbInvWithdrawDetails D INNER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
        "WHERE D.RecordNumber = H.RecordNumber) AS Total "
        "FROM tbInvWithdrawHeader H "
        "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "INNER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
        "INNER JOIN tbInvUserLocation U ON U.LocationID = H.LocationID AND U.UserID = ? "
        "WHERE (H.Status IS NULL OR H.Status = '') ")
                      .arg(total);
    db::Params params = {userID};
    if (deptAccess != QLatin1String("A")) {
        sql += QStringLiteral("AND L.InventoryType = ? ");
        params << deptAccess;
    }
    sql += QStringLiteral("ORDER BY L.Location, T.Location, H.TransNum");
    return connection.open(sql, params);
}

TransferState transferState(db::Connection& connection, qint64 recordNumber) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM tbInvWithdrawHeader WHERE RecordNumber = ?"),
        {recordNumber});
    if (row.isEmpty())
        return TransferState::Missing;
    return row.text(QStringLiteral("Status")).trimmed().isEmpty() ? TransferState::Open : TransferState::Posted;
}

bool hasLines(db::Connection& connection, qint64 recordNumber) {
    return connection
               .open(QStringLiteral("SELECT 1 FROM tbInvWithdrawDetails WHERE RecordNumber = ? LIMIT 1"),
                     {recordNumber})
               .recordCount() > 0;
}

DeleteResult deleteOpenTransfer(db::Connection& connection, qint64 recordNumber) {
    db::Transaction transaction(connection);
    // Deleting the header first holds it against a posting until this transaction ends.
    const int deleted = connection.execute(
        QStringLiteral("DELETE FROM tbInvWithdrawHeader WHERE RecordNumber = ? AND COALESCE(Status, '') = ''"),
        {recordNumber});
    if (deleted == 0)
        return transferState(connection, recordNumber) == TransferState::Posted ? DeleteResult::AlreadyPosted
                                                                                : DeleteResult::NotFound;
    connection.execute(QStringLiteral("DELETE FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbinvWDItemTransfer WHERE RecordNumber = ?"), {recordNumber});
    transaction.commit();
    return DeleteResult::Deleted;
}

}  // namespace stock_movements
