#include "database/documents/DocumentHeader.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace database {

namespace {

// A new save stamp, from a sequence: no save waits for another to take one.
qint64 nextStamp(db::Connection& connection) {
    return connection.scalar(connection.dialect().nextInSequence(QStringLiteral("inv_save_stamp"))).toLongLong();
}

}  // namespace

QString DocumentKey::condition() const {
    return firstSaveStamp ? QStringLiteral("RecordNumber = ? AND FirstSaveStamp = ?")
                          : QStringLiteral("RecordNumber = ?");
}

QVariantList DocumentKey::values() const {
    QVariantList values{recordNumber};
    if (firstSaveStamp)
        values << *firstSaveStamp;
    return values;
}

bool documentOnFile(db::Connection& connection, const QString& headerTable, const DocumentKey& document) {
    return !connection.open(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(headerTable, document.condition()),
                            document.values())
                .isEmpty();
}

QString deletedMeanwhileText(const QString& documentWord) {
    return QStringLiteral("This %1 was deleted on another workstation meanwhile.").arg(documentWord);
}

bool holdDocument(db::Connection& connection, const QString& headerTable, const DocumentKey& document) {
    return connection.execute(QStringLiteral("UPDATE %1 SET RecordNumber = RecordNumber WHERE %2")
                                  .arg(headerTable, document.condition()),
                              document.values()) > 0;
}

DocumentState documentState(db::Connection& connection, const QString& headerTable, const DocumentKey& document) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM %1 WHERE %2").arg(headerTable, document.condition()),
        document.values());
    if (row.isEmpty())
        return DocumentState::Missing;
    return row.text(QStringLiteral("Status")).trimmed().isEmpty() ? DocumentState::Open : DocumentState::Posted;
}

ClaimResult claimForPosting(db::Connection& connection, const QString& headerTable, const DocumentKey& document) {
    const int claimed = connection.execute(
        QStringLiteral("UPDATE %1 SET Status = 'P' WHERE %2 AND COALESCE(Status, '') = ''")
            .arg(headerTable, document.condition()),
        document.values());
    if (claimed > 0)
        return ClaimResult::Claimed;
    return documentState(connection, headerTable, document) == DocumentState::Missing ? ClaimResult::NotFound
                                                                                       : ClaimResult::AlreadyPosted;
}

DeleteResult deleteOpenHeader(db::Connection& connection, const QString& headerTable, const DocumentKey& document) {
    const int deleted = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 AND COALESCE(Status, '') = ''").arg(headerTable, document.condition()),
        document.values());
    if (deleted > 0)
        return DeleteResult::Deleted;
    return documentState(connection, headerTable, document) == DocumentState::Posted ? DeleteResult::AlreadyPosted
                                                                                    : DeleteResult::NotFound;
}

SaveStamp saveStamp(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT SaveStamp, FirstSaveStamp FROM %1 WHERE RecordNumber = ?").arg(headerTable),
        {recordNumber});
    if (row.isEmpty())
        return {};
    return {row.integer(QStringLiteral("SaveStamp")), row.integer(QStringLiteral("FirstSaveStamp"))};
}

SaveStamp stampNewDocument(db::Connection& connection, const QString& headerTable, qint64 recordNumber) {
    const qint64 stamp = nextStamp(connection);
    connection.execute(
        QStringLiteral("UPDATE %1 SET SaveStamp = ?, FirstSaveStamp = ?, SavedOn = %2 WHERE RecordNumber = ?")
            .arg(headerTable, connection.dialect().now()),
        {stamp, stamp, recordNumber});
    return {stamp, stamp};
}

std::optional<SaveStamp> stampSave(db::Connection& connection, const QString& headerTable, qint64 recordNumber,
                                   const SaveStamp& read, const QString& source, const QString& documentName) {
    const qint64 stamp = nextStamp(connection);
    const int stamped = connection.execute(
        QStringLiteral("UPDATE %1 SET SaveStamp = ?, SavedOn = %2 WHERE RecordNumber = ? AND SaveStamp = ? "
                       "AND FirstSaveStamp = ?")
            .arg(headerTable, connection.dialect().now()),
        {stamp, recordNumber, read.latest, read.first});
    if (stamped > 0)
        return SaveStamp{stamp, read.first};
    const db::Recordset saved = connection.open(
        QStringLiteral("SELECT FirstSaveStamp, SavedOn FROM %1 WHERE RecordNumber = ?").arg(headerTable),
        {recordNumber});
    if (saved.isEmpty() || saved.integer(QStringLiteral("FirstSaveStamp")) != read.first)
        return std::nullopt;
    throw inv::Error(-1, source,
                     QStringLiteral("%1 was saved on another workstation meanwhile, at %2: take it again.")
                         .arg(documentName, saved.dateTime(QStringLiteral("SavedOn"))
                                                .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
}

}  // namespace database
