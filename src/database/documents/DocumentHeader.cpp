#include "database/documents/DocumentHeader.h"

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

}  // namespace database
