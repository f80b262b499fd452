#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// The headers of the saved documents: receiving reports and returns (tbInvRRHeader), transfers
// (tbInvWithdrawHeader), requisitions (tbInvRIVHeader) and purchase orders (tbInvPOHeader).
// headerTable is one of those table names, chosen by the caller's code.

// Which document an action is for. A record number alone names whatever document holds it now;
// with the stamp of the document's first save (SaveStamp below), as a register listed it, only
// that document: one that took the number after it was deleted is another.
struct DocumentKey {
    DocumentKey(qint64 recordNumber, std::optional<qint64> firstSaveStamp = std::nullopt)
        : recordNumber(recordNumber), firstSaveStamp(firstSaveStamp) {}
    qint64 recordNumber = 0;
    std::optional<qint64> firstSaveStamp;

    // The condition on the header's columns that picks the document, and the values it binds.
    QString condition() const;
    QVariantList values() const;
};

// Whether the document is on file. A read of a document that a register or a window names asks
// this after it: a deleted document never comes back, so one on file after the read was the one
// read, while one deleted before or during it (its record number perhaps taken by another
// document) may have given the other document's rows.
bool documentOnFile(db::Connection& connection, const QString& headerTable, const DocumentKey& document);

// "This transfer was deleted on another workstation meanwhile.": how every act on a document
// deleted meanwhile is refused, by what the user calls one document.
QString deletedMeanwhileText(const QString& documentWord);

// Holds the document's header until the caller's transaction ends; false when it is not on file.
bool holdDocument(db::Connection& connection, const QString& headerTable, const DocumentKey& document);

// The stock documents that are saved open and posted later (those of tbInvRRHeader and
// tbInvWithdrawHeader): open while Status is empty, posted once it is set.

enum class DocumentState { Open, Posted, Missing };

// What the document is now, whatever a list showed when it was read.
DocumentState documentState(db::Connection& connection, const QString& headerTable, const DocumentKey& document);

enum class ClaimResult { Claimed, AlreadyPosted, NotFound };

// Sets the status to 'P' only where the document is still open; the update also holds the
// header against a second posting until the caller's transaction ends. Nothing claimed means
// another workstation posted (or deleted) it meanwhile.
ClaimResult claimForPosting(db::Connection& connection, const QString& headerTable, const DocumentKey& document);

enum class DeleteResult { Deleted, AlreadyPosted, NotFound };

// Deletes the header while it is still open, inside the caller's transaction, which then
// deletes what belongs to it. Deleting the header first holds it against a posting until that
// transaction ends. A document posted or deleted meanwhile is left alone; the result says which.
DeleteResult deleteOpenHeader(db::Connection& connection, const QString& headerTable, const DocumentKey& document);

// Every saved document is stamped at each save with a number unique in the database
// (SaveStamp), and keeps the stamp of its first save (FirstSaveStamp), which tells it from any
// other document under its record number. Stamps come from a sequence: unique, taken without
// waiting for any other save, but not in the order their saves commit, so they are only ever
// compared for equality. A window keeps both stamps of the document as it read it, read before the document
// itself, or as its own save left them.
struct SaveStamp {
    qint64 latest = 0;  // of the document's latest save (0: saved before documents were stamped)
    qint64 first = 0;   // of its first save
};

// The document's stamps now; both 0 when it is not on file.
SaveStamp saveStamp(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

// Stamps the first save of a new document inside the caller's transaction; returns its stamps.
SaveStamp stampNewDocument(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

// Stamps a save of the document the window read at `read` inside the caller's transaction,
// before the caller rewrites it (the update holds the header until the transaction ends), and
// returns the new stamps. Nothing when that document is no longer on file (deleted, its record
// number perhaps taken by another document since): left to the caller. A document saved
// elsewhere since it was read is refused (inv::Error of source, naming the document as
// documentName and when it was saved).
std::optional<SaveStamp> stampSave(db::Connection& connection, const QString& headerTable, qint64 recordNumber,
                                   const SaveStamp& read, const QString& source, const QString& documentName);

}  // namespace database
