/*
 * Gives posting registers their shared handling of the chosen document. stillOpen asks the
 * database for the document's state. confirmAndPost asks the user, builds a PostingRequest from
 * the key and the session, and calls the register's own posting function. deleteChosen calls the
 * register's delete function. A posted or missing result becomes a refusal: refuseAsPosted with
 * the text given at construction, or the base class's refuseAsDeleted.
 */
#include "shell/register/PostingRegister.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"

namespace shell {

PostingRegister::PostingRegister(const Design& design, const QString& alreadyPosted, QWidget* parent)
    : DocumentRegister(design, parent), alreadyPosted_(alreadyPosted) {}

void PostingRegister::refuseAsPosted() {
    ui::showMessage(alreadyPosted_, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"), this);
    // Raised because the document changed state behind the list, so its row no longer shows what
    // the database holds.
    gRefreshList = true;
}

bool PostingRegister::stillOpen(const database::DocumentKey& document) {
    switch (database::documentState(session::SQLConnection(), design().headerTable, document)) {
    case database::DocumentState::Open:
        return true;
    case database::DocumentState::Posted:
        refuseAsPosted();
        return false;
    case database::DocumentState::Missing:
        refuseAsDeleted();
        return false;
    }
    // Reached only when documentState returns a value outside the three cases; such a document is
    // treated as not open, with no message.
    return false;
}

std::optional<database::PostingOutcome> PostingRegister::confirmAndPost(const database::DocumentKey& document,
                                                                        const Posting& posting) {
    // The document asked about is named above the question, so that the answer is given for it.
    if (ui::showMessage(QStringLiteral("Document # ") + posting.documentNumber +
                            QStringLiteral("\n\nPlease make sure that all information in this transaction are "
                                           "correct before posting. You can no longer edit this transaction after "
                                           "it has been posted. Proceed ?"),
                        ui::Icon::Warning, ui::Buttons::YesNo, QString(), this) != ui::Answer::Yes)
        return std::nullopt;
    // convertTaggedLines is not set here; it keeps the struct's own initial value unless the
    // question below is asked.
    database::PostingRequest request{.recordNumber = document.recordNumber,
                                     .firstSaveStamp = document.firstSaveStamp,
                                     .userID = session::current().gCurrentUser->EmployeeCode(),
                                     .serverDate = session::current().gServerDate};
    // Asked only after a Yes to the confirmation, so a No never shows the conversion question.
    if (posting.offersConversions())
        request.convertTaggedLines = ui::showMessage(posting.conversionQuestion, ui::Icon::Warning,
                                                     ui::Buttons::YesNo, QString(), this) == ui::Answer::Yes;

    database::PostingOutcome outcome;
    try {
        // Scoped inside the try so the hourglass is gone before an error message is shown.
        const ui::BusyCursor busy;
        outcome = posting.post(request);
    } catch (const inv::Error& error) {
        // Only inv::Error is caught and shown here; any other exception passes to the caller.
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return std::nullopt;
    }
    switch (outcome.result) {
    case database::PostingResult::AlreadyPosted:
        refuseAsPosted();
        return std::nullopt;
    case database::PostingResult::NotFound:
        refuseAsDeleted();
        return std::nullopt;
    case database::PostingResult::Posted:
    // A document without lines still counts as posted: its outcome goes back for the register to
    // finish.
    case database::PostingResult::NoLines:
        break;
    }
    return outcome;
}

void PostingRegister::tellConversions(const database::PostingOutcome& outcome) {
    if (outcome.conversions > 0)
        ui::showMessage(QStringLiteral("Items transferred successfully!"), ui::Icon::None, ui::Buttons::Ok,
                        QStringLiteral("MESSAGE"), this);
}

void PostingRegister::deleteChosen(const std::function<database::DeleteResult()>& remove) {
    // Raised before the call, so the list is read again whatever the result, even when remove
    // throws.
    gRefreshList = true;
    switch (remove()) {
    case database::DeleteResult::AlreadyPosted:
        refuseAsPosted();
        break;
    case database::DeleteResult::NotFound:
        refuseAsDeleted();
        break;
    case database::DeleteResult::Deleted:
        break;
    }
}

}  // namespace shell
