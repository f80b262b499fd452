#include "database/documents/DocumentPosting.h"

#include "database/documents/DocumentHeader.h"
#include "database/ledger/MovementPosting.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"

namespace database {

PostingOutcome postClaimedDocument(db::Connection& connection, const QString& headerTable,
                                   const PostingRequest& request, const std::function<PostingOutcome()>& post) {
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        PostingOutcome outcome;
        switch (claimForPosting(connection, headerTable, {request.recordNumber, request.firstSaveStamp})) {
        case ClaimResult::Claimed:
            outcome = post();
            break;
        case ClaimResult::AlreadyPosted:
            outcome.result = PostingResult::AlreadyPosted;
            break;
        case ClaimResult::NotFound:
            outcome.result = PostingResult::NotFound;
            break;
        }
        if (outcome.result == PostingResult::Posted)
            transaction.commit();
        return outcome;
    });
}

namespace {

inv::Error failed(const QString& source, const QString& document, const QString& failure, const inv::Error& error) {
    return inv::Error(error.number(), source,
                      QStringLiteral("%1 was not posted: %2.\n%3").arg(document, failure, error.description()),
                      error.kind());
}

}  // namespace

void postingStep(const QString& source, const QString& document, const QString& failure,
                 const std::function<void()>& work) {
    try {
        work();
    } catch (const inv::Error& error) {
        throw failed(source, document, failure, error);
    }
}

void postingSetStep(const QString& source, const QString& document, const QString& failure,
                    const std::function<QString(std::size_t)>& entryFailure, const std::function<void()>& work) {
    try {
        work();
    } catch (const ledger::EntryFailure& error) {
        throw failed(source, document, entryFailure(error.index()), error);
    } catch (const inv::Error& error) {
        throw failed(source, document, failure, error);
    }
}

}  // namespace database
