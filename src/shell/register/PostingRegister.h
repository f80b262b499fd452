#pragma once

#include "database/documents/DocumentHeader.h"
#include "database/documents/DocumentPosting.h"
#include "shell/register/DocumentRegister.h"

#include <functional>
#include <optional>

namespace shell {

// A register of stock documents that are saved open and posted from the list (receiving
// reports, returns, transfers). Besides the list it shares how such a register treats the
// chosen document: refused when the database has it posted or deleted meanwhile, asked about
// before it is posted, posted with the hourglass, and the conversions of its tagged lines told. Each register
// keeps its own texts, checks and calls.
class PostingRegister : public DocumentRegister {
    Q_OBJECT
protected:
    // alreadyPosted: the register's message for a document posted meanwhile.
    PostingRegister(const Design& design, const QString& alreadyPosted, QWidget* parent = nullptr);

    // Shows the register's message for a document posted meanwhile and reads the list again.
    void refuseAsPosted();

    // Whether the document, as the database has it now, is still open: one posted or deleted
    // meanwhile is refused.
    bool stillOpen(const database::DocumentKey& document);

    struct Posting {
        // The number the user knows the document by, named in the confirmation.
        QString documentNumber;
        // Whether to ask about converting tagged lines, and the question; asked after the
        // confirmation, and its answer goes into the request.
        std::function<bool()> offersConversions;
        QString conversionQuestion;
        std::function<database::PostingOutcome(const database::PostingRequest&)> post;
    };
    // Asks for confirmation, then posts the document for the signed-on user. Nothing when the
    // user said no, when the posting failed (its error shown) or when the document was posted
    // or deleted meanwhile (refused); otherwise the outcome, for the register to finish.
    std::optional<database::PostingOutcome> confirmAndPost(const database::DocumentKey& document,
                                                           const Posting& posting);

    // "Items transferred successfully!" after a posting that converted tagged lines.
    void tellConversions(const database::PostingOutcome& outcome);

    // Deletes the chosen document (the list is read again afterwards); one posted or deleted
    // meanwhile is refused.
    void deleteChosen(const std::function<database::DeleteResult()>& remove);

private:
    QString alreadyPosted_;
};

}  // namespace shell
