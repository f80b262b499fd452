// The requisition entry window's Save and Print / Save.
#include "requisitions/frmRIVDetails.h"

#include "platform/ui/MessageBox.h"
#include "requisitions/RequisitionChecks.h"
#include "requisitions/RequisitionLinesModel.h"
#include "requisitions/RequisitionPrinting.h"
#include "requisitions/RequisitionStore.h"
#include "session/Session.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace requisitions {

// A new requisition has no stored date (rivDate_ is invalid), so it goes straight to the server
// comparison. A stored one saved at 14:30 keeps 14:30 while its day stays unchanged.
QDateTime frmRIVDetails::requisitionDate() const {
    const QDate day = dpRIV->date();
    if (rivDate_.isValid() && rivDate_.date() == day)
        return rivDate_;
    const QDateTime server = session::current().gServerDate;
    return server.date() == day ? server : QDateTime(day, QTime(0, 0));
}

// Lines come from the model, not the shown grid, so callers must commit the pending edit first, as
// save does. The save stamp is the one read at load or after the last save here.
Requisition frmRIVDetails::enteredRequisition() const {
    Requisition requisition;
    database::RIVHeader& header = requisition.header;
    header.recordNumber = recordNumber_;
    header.rivNumber = txtRIV->text().trimmed();
    header.rivDate = requisitionDate();
    header.locationID = cboLocation->tag();
    header.location = cboLocation->text();
    header.purpose = txtRemarks->toPlainText();
    header.requisitionerID = txtReq->text().trimmed();
    header.isEP = chkEP->isChecked();
    requisition.lines = lines_->lines();
    requisition.saveStamp = saveStamp_;
    return requisition;
}

void frmRIVDetails::save(bool print) {
    // All checks and the store run inside handle. A problem returns early and a raised error is
    // shown, and both leave saved false, so the window stays open with its entries.
    bool saved = false;
    handle([&] {
        geList->EndEdit(true);
        const Requisition entered = enteredRequisition();
        const SaveEntries entries{entered.header.locationID, entered.header.requisitionerID, entered.header.purpose,
                                  session::current().gSiteRules.requiresRequisitionJustification()};
        if (const std::optional<SaveProblem> problem = saveProblem(entries, entered.lines)) {
            ui::showMessage(problem->message, ui::Icon::Information, ui::Buttons::Ok, problem->title, this);
            switch (problem->field) {
            case Field::Location: cboLocation->setFocus(); break;
            case Field::Requisitioner: txtReq->setFocus(); break;
            case Field::Justification: txtRemarks->setFocus(); break;
            default:
                // Line problems carry a zero-based line index; the grid row is one more because
                // row 0 holds the captions.
                geList->setRow(problem->lineIndex + 1);
                geList->setCol(columnOf(problem->field));
                geList->SetFocus();
                break;
            }
            return;
        }
        const QString audit = print ? QStringLiteral("Save and Print Edited Requisition. RIV# ")
                                    : QStringLiteral("Save Edited Requisition. RIV# ");
        const SavedRequisition stored = saveRequisition(session::SQLConnection(), entered,
                                                        session::current().gCurrentUser->EmployeeCode(), audit);
        // From here on the window holds the stored requisition: saving again rewrites it.
        savedRecordNumber_ = recordNumber_ = stored.recordNumber;
        savedRIVNumber_ = stored.rivNumber;
        saveStamp_ = stored.saveStamp;
        // Keeping the saved date means a second save on the same day keeps the stored time.
        rivDate_ = entered.header.rivDate;
        txtRIV->setText(stored.rivNumber);
        saved = true;
    });
    if (!saved)
        return;
    // Printing runs in its own handle, after the store has finished. A print failure is shown, but
    // the window still closes with the requisition saved.
    if (print)
        handle([this] { printRequisition(savedRecordNumber_, chkShort->isChecked()); });
    accept();
}

}  // namespace requisitions
