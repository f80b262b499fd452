#include "database/documents/DocumentHeader.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

namespace database {

namespace {

// The next save stamp; the counter stays held until the caller's transaction ends, so stamps
// are given in the order their saves commit.
qint64 nextStamp(db::Connection& connection) {
    return db::nextCounter(connection, QStringLiteral("tbInvSaveStamp"), QStringLiteral("LastStamp"),
                           QStringLiteral("StampID"), 1);
}

}  // namespace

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

qint64 saveStamp(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    return connection
        .scalar(QStringLiteral("SELECT SaveStamp FROM %1 WHERE RecordNumber = ?").arg(headerTable), {recordNumber})
        .toLongLong();
}

qint64 stampNewDocument(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const qint64 stamp = nextStamp(connection);
    connection.execute(
        QStringLiteral("UPDATE %1 SET SaveStamp = ?, FirstSaveStamp = ?, SavedOn = %2 WHERE RecordNumber = ?")
            .arg(headerTable, connection.dialect().now()),
        {stamp, stamp, recordNumber});
    return stamp;
}

std::optional<qint64> stampSave(db::Connection& connection, const QString& headerTable, qint64 recordNumber,
                                qint64 readStamp, const QString& source, const QString& documentName) {
    const qint64 stamp = nextStamp(connection);
    const int stamped = connection.execute(
        QStringLiteral("UPDATE %1 SET SaveStamp = ?, SavedOn = %2 WHERE RecordNumber = ? AND SaveStamp = ?")
            .arg(headerTable, connection.dialect().now()),
        {stamp, recordNumber, readStamp});
    if (stamped > 0)
        return stamp;
    const db::Recordset saved = connection.open(
        QStringLiteral("SELECT FirstSaveStamp, SavedOn FROM %1 WHERE RecordNumber = ?").arg(headerTable),
        {recordNumber});
    if (saved.isEmpty() || saved.integer(QStringLiteral("FirstSaveStamp")) > readStamp)
        return std::nullopt;
    throw inv::Error(-1, source,
                     QStringLiteral("%1 was saved on another workstation meanwhile, at %2: take it again.")
                         .arg(documentName, saved.dateTime(QStringLiteral("SavedOn"))
                                                .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
}

}  // namespace database
