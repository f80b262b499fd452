#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// What the postings of the stock documents (receiving reports, returns, transfers) share: the
// request a register hands them, their outcome, the one transaction they run in and the way a
// failed step is told.

struct PostingRequest {
    qint64 recordNumber = 0;
    // The stamp of the document's first save as the register listed it (DocumentHeader.h,
    // DocumentKey); none: whichever document holds the record number.
    std::optional<qint64> firstSaveStamp;
    QString userID;        // the employee code written on the stock-card rows
    QDateTime serverDate;  // the server date as last read (gServerDate)
    bool convertTaggedLines = false;
};

enum class PostingResult {
    Posted,
    AlreadyPosted,  // posted meanwhile, on this or another workstation
    NotFound,       // deleted meanwhile (its record number perhaps taken by another document)
    NoLines,        // nothing to post
};

struct PostingOutcome {
    PostingResult result = PostingResult::NotFound;
    int conversions = 0;  // tagged lines converted
};

// Runs a posting as one transaction: the document of headerTable that the request names is
// claimed first (DocumentHeader.h; nothing claimed = posted or deleted elsewhere, nothing
// changes), then post does the rest. The transaction commits only when post says Posted; any
// failure rolls all of it back, and a deadlock, a serialisation failure or a table changed
// meanwhile by another session runs the whole posting again (db::retryOnConflict) before it
// counts as a failure.
PostingOutcome postClaimedDocument(db::Connection& connection, const QString& headerTable,
                                   const PostingRequest& request, const std::function<PostingOutcome()>& post);

// Runs one step of a posting; a failure comes back (with its number and kind) as "<document>
// was not posted: <failure>." followed by what failed underneath.
void postingStep(const QString& source, const QString& document, const QString& failure,
                 const std::function<void()>& work);

// The same for a step that writes a set (ledger/MovementPosting.h): the failure of one of its
// entries (ledger::EntryFailure) is told by entryFailure(its index), any other by failure.
void postingSetStep(const QString& source, const QString& document, const QString& failure,
                    const std::function<QString(std::size_t)>& entryFailure, const std::function<void()>& work);

}  // namespace database
