/*
 * Builds and runs the register's query of open transfers, checks whether a transfer has lines, and
 * deletes an open transfer with its lines and conversion tags. Deleting is all or nothing: the
 * header goes first, and the rows keyed by its record number are removed only once it is gone,
 * before the single commit.
 */
#include "stock_movements/TransferDocuments.h"

#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"

namespace stock_movements {

namespace {
const QString kHeaderTable = QStringLiteral("tbInvWithdrawHeader");
}

db::Query openTransfersQuery(const QString& userID, const QString& deptAccess) {
    // The line values are summed in SQL and rounded there to four decimal places; with no matching
    // line the sum is null.
    const QString total = db::Dialect::roundedToScale(QStringLiteral("SUM(D.Quantity * D.UnitCost)"), 4);
    QString sql = QStringLiteral(
        "SELECT H.RecordNumber, L.Location AS \"Source Location\", T.Location AS \"Target Location\", "
        "H.TransNum AS \"Document #\", H.TransDate AS \"Trans. Date\", H.LocationID AS LocationId, "
        "H.TargetLocationID, "
        "(SELECT %1 FROM tbInvWithdrawDetails D INNER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
        "WHERE D.RecordNumber = H.RecordNumber) AS Total, H.FirstSaveStamp "
        "FROM tbInvWithdrawHeader H "
        "INNER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
        "INNER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
        "INNER JOIN tbInvUserLocation U ON U.LocationID = H.LocationID AND U.UserID = ? "
        "WHERE (H.Status IS NULL OR H.Status = '') ")
                      .arg(total);
    // Placeholders bind in order: the user for the tbInvUserLocation join, then the inventory type
    // when it is added.
    db::Params params = {userID};
    // Only the exact flag "A" lifts the filter; any other value, empty included, must equal the
    // source's InventoryType.
    if (deptAccess != QLatin1String("A")) {
        sql += QStringLiteral("AND L.InventoryType = ? ");
        params << deptAccess;
    }
    sql += QStringLiteral("ORDER BY L.Location, T.Location, H.TransNum");
    return {sql, params};
}

db::Recordset openTransfers(db::Connection& connection, const QString& userID, const QString& deptAccess) {
    return connection.open(openTransfersQuery(userID, deptAccess));
}

// LIMIT 1 stops at the first detail row, so the count is 0 or 1.
bool hasLines(db::Connection& connection, qint64 recordNumber) {
    return connection
               .open(QStringLiteral("SELECT 1 FROM tbInvWithdrawDetails WHERE RecordNumber = ? LIMIT 1"),
                     {recordNumber})
               .recordCount() > 0;
}

database::DeleteResult deleteOpenTransfer(db::Connection& connection, const database::DocumentKey& transfer) {
    db::Transaction transaction(connection);
    // The right is checked before anything is deleted.
    database::requireRight(connection, database::Right::WithdrawalPosting);
    const database::DeleteResult result = database::deleteOpenHeader(connection, kHeaderTable, transfer);
    // Not deleted (posted or removed meanwhile): return before touching the lines, and without
    // committing.
    if (result != database::DeleteResult::Deleted)
        return result;
    // Lines and conversion tags are deleted only after the header delete succeeded, keyed by the
    // same record number.
    connection.execute(QStringLiteral("DELETE FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {transfer.recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbinvWDItemTransfer WHERE RecordNumber = ?"), {transfer.recordNumber});
    transaction.commit();
    return result;
}

}  // namespace stock_movements
