#include "database/documents/DocumentPosting.h"

#include "database/documents/DocumentHeader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"

namespace database {

PostingOutcome postClaimedDocument(db::Connection& connection, const QString& headerTable, qint64 recordNumber,
                                   const std::function<PostingOutcome()>& post) {
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        PostingOutcome outcome;
        switch (claimForPosting(connection, headerTable, recordNumber)) {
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

void postingStep(const QString& source, const QString& document, const QString& failure,
                 const std::function<void()>& work) {
    try {
        work();
    } catch (const inv::Error& error) {
        throw inv::Error(error.number(), source,
                         QStringLiteral("%1 was not posted: %2.\n%3").arg(document, failure, error.description()),
                         error.kind());
    }
}

}  // namespace database
