#include "database/documents/DocumentHeader.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace database {

DocumentState documentState(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM %1 WHERE RecordNumber = ?").arg(headerTable),
        {recordNumber});
    if (row.isEmpty())
        return DocumentState::Missing;
    return row.text(QStringLiteral("Status")).trimmed().isEmpty() ? DocumentState::Open : DocumentState::Posted;
}

ClaimResult claimForPosting(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const int claimed = connection.execute(
        QStringLiteral("UPDATE %1 SET Status = 'P' WHERE RecordNumber = ? AND COALESCE(Status, '') = ''")
            .arg(headerTable),
        {recordNumber});
    if (claimed > 0)
        return ClaimResult::Claimed;
    return documentState(connection, headerTable, recordNumber) == DocumentState::Missing ? ClaimResult::NotFound
                                                                                           : ClaimResult::AlreadyPosted;
}

DeleteResult deleteOpenHeader(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const int deleted = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ? AND COALESCE(Status, '') = ''").arg(headerTable),
        {recordNumber});
    if (deleted > 0)
        return DeleteResult::Deleted;
    return documentState(connection, headerTable, recordNumber) == DocumentState::Posted ? DeleteResult::AlreadyPosted
                                                                                        : DeleteResult::NotFound;
}

qint64 saveCount(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    return connection
        .scalar(QStringLiteral("SELECT SaveCount FROM %1 WHERE RecordNumber = ?").arg(headerTable), {recordNumber})
        .toLongLong();
}

qint64 countSave(db::Connection& connection, const QString& headerTable, qint64 recordNumber, qint64 readCount,
                 const QString& source, const QString& documentName) {
    const int counted = connection.execute(
        QStringLiteral("UPDATE %1 SET SaveCount = SaveCount + 1, SavedOn = %2 WHERE RecordNumber = ? AND SaveCount = ?")
            .arg(headerTable, connection.dialect().now()),
        {recordNumber, readCount});
    if (counted > 0)
        return readCount + 1;
    const db::Recordset saved = connection.open(
        QStringLiteral("SELECT SavedOn FROM %1 WHERE RecordNumber = ?").arg(headerTable), {recordNumber});
    if (saved.isEmpty())
        return readCount;
    throw inv::Error(-1, source,
                     QStringLiteral("%1 was saved on another workstation meanwhile, at %2: take it again.")
                         .arg(documentName, saved.dateTime(QStringLiteral("SavedOn"))
                                                .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
}

}  // namespace database
