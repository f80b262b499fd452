#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// The headers of the stock documents that are saved open and posted later (receiving reports
// and returns in tbInvRRHeader, transfers in tbInvWithdrawHeader): open while Status is empty,
// posted once it is set. headerTable is one of those table names, chosen by the caller's code.

enum class DocumentState { Open, Posted, Missing };

// What the document is now, whatever a list showed when it was read.
DocumentState documentState(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

enum class ClaimResult { Claimed, AlreadyPosted, NotFound };

// Sets the status to 'P' only where the document is still open; the update also holds the
// header against a second posting until the caller's transaction ends. Nothing claimed means
// another workstation posted (or deleted) it meanwhile.
ClaimResult claimForPosting(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

enum class DeleteResult { Deleted, AlreadyPosted, NotFound };

// Deletes the header while it is still open, inside the caller's transaction, which then
// deletes what belongs to it. Deleting the header first holds it against a posting until that
// transaction ends. A document posted or deleted meanwhile is left alone; the result says which.
DeleteResult deleteOpenHeader(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

// Every saved document (those above, requisitions in tbInvRIVHeader and purchase orders in
// tbInvPOHeader) is stamped at each save with a number unique in the database (SaveStamp), and
// keeps the stamp of its first save (FirstSaveStamp), which tells it from any other document
// under its record number. Stamps come from a sequence: unique, taken without waiting for any
// other save, but not in the order their saves commit, so they are only ever compared for
// equality. A window keeps both stamps of the document as it read it, read before the document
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
