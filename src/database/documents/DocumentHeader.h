#pragma once

#include <QString>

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
// tbInvPOHeader) counts its saves. A window keeps the count it read the document at, read before
// the document itself, and the count its own save made.
qint64 saveCount(db::Connection& connection, const QString& headerTable, qint64 recordNumber);

// Counts a save of the document inside the caller's transaction and returns the new count; the
// update holds the header until that transaction ends. A document saved elsewhere since the
// window read it at readCount is refused (inv::Error of source, naming the document as
// documentName and when it was saved). A document no longer on file is left to the caller.
qint64 countSave(db::Connection& connection, const QString& headerTable, qint64 recordNumber, qint64 readCount,
                 const QString& source, const QString& documentName);

}  // namespace database
