// The transfer entry window's opening and header: the lists, a transfer or a request loaded, the
// source and target locations, the document number checks, and the save.
#include "stock_movements/frmTransferInOut.h"

#include "database/procedures/StockMovementProcedures.h"
#include "database/procedures/PricingQueries.h"
#include "platform/db/Connection.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/DocumentRegister.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/TransferStore.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stock_movements {

// Opening.

bool frmTransferInOut::Load() {
    // Stays false when the handler throws: handle shows the failure and Load then reports that the
    // window cannot open.
    bool loaded = false;
    handle([&] {
        // Clears the correction state and code pick before anything is read; showDocument sets
        // them again for a correction transfer.
        correction_ = false;
        cmdCode->setEnabled(false);
        txtProdCode->setReadOnly(false);
        // Runs before the session's gServerDate is read for the date limits below.
        shell::GetServerDate();
        dtExpDate->setDate(QDate::currentDate());
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
        shell::LoadLocation(*cboTargetLocation);
        // The server date is the latest transfer date the box accepts, and it is the starting
        // date.
        txtTransDate->setMaximumDateTime(session::current().gServerDate);
        txtTransDate->setDateTime(session::current().gServerDate);
        lblMarkup->clear();
        // Where the number is entered by the site, the box is disabled; a new transfer shows "New"
        // in it.
        if (session::current().gIsWDNumberEntered) {
            txtDocNum->setEnabled(false);
            if (recordNumber_ == 0)
                txtDocNum->setText(QStringLiteral("New"));
        }
        // A request number that is not blank wins over RecordNumber: the request is loaded instead
        // of a transfer. A number of spaces only counts as none.
        loaded = requestNumber_.trimmed().isEmpty() ? LoadWithdrawal() : LoadWithdrawalRequest();
        // Only reached when loading did not throw, so the total is taken from the lines that
        // showDocument set.
        ComputeGrandTotal();
    });
    return loaded;
}

bool frmTransferInOut::LoadWithdrawal() {
    // Record 0 is a new transfer: an empty document leaves the header as Load set it and gives an
    // empty grid.
    if (recordNumber_ == 0) {
        showDocument({});
        return true;
    }
    // An absent document is refused as deleted, and the window does not open.
    const std::optional<TransferDocument> document = loadTransfer(session::SQLConnection(), document_);
    if (!document) {
        shell::refuseAsDeleted(QStringLiteral("transfer"), this);
        return false;
    }
    showDocument(*document);
    return true;
}

bool frmTransferInOut::LoadWithdrawalRequest() {
    // An absent request is refused with requestTakenText, and the window does not open.
    const std::optional<TransferDocument> document = loadRequest(session::SQLConnection(), requestNumber_);
    if (!document) {
        ui::showMessage(requestTakenText(requestNumber_), ui::Icon::Information, ui::Buttons::Ok, QString(), this);
        return false;
    }
    showDocument(*document);
    return true;
}

void frmTransferInOut::showDocument(const TransferDocument& document) {
    const TransferHeader& header = document.header;
    // The stamp read here goes back with the save; a new transfer keeps the empty document's
    // stamp.
    saveStamp_ = header.saveStamp;
    // An empty source ID (a new transfer) skips the header, but the lines below are still set.
    if (!header.locationID.isEmpty()) {
        cboLocation->setText(header.locationName);
        cboLocation->setTag(header.locationID);
        cboTargetLocation->setText(header.targetLocationName);
        cboTargetLocation->setTag(header.targetLocationID);
        txtDocNum->setText(header.documentNumber);
        // The numbering site makes a new transfer's number when it is saved.
        if (session::current().gIsWDNumberEntered && recordNumber_ == 0)
            txtDocNum->setText(QStringLiteral("New"));
        txtTransDate->setDateTime(header.transDate);
        // Reads the target's facts afresh, which also sets the "For Retail?" choice.
        showTargetFacts(header.targetLocationID);
        // A correction transfer locks its source, target and number, and its item code pick stays
        // off.
        if (header.correctionEntry) {
            markCorrectionEntry(QStringLiteral(" ( CORRECTION ENTRY )"));
            cmdCode->setEnabled(false);
            cboLocation->setEnabled(false);
            cboTargetLocation->setEnabled(false);
            txtDocNum->setReadOnly(true);
        }
    }
    // The first row is selected and the entry frame filled from it before the counter is shown.
    lines_->setEnteredLines(document.lines);
    setCurrentRow(0);
    ShowGridLine();
    ShowLineCount();
}

void frmTransferInOut::markCorrectionEntry(const QString& captionNote) {
    correction_ = true;
    txtProdCode->setReadOnly(true);
    // Adds the note only if the title does not already end with this same text, so repeated picks
    // do not stack it.
    if (!windowTitle().endsWith(captionNote))
        setWindowTitle(windowTitle() + captionNote);
}

// Header.

bool frmTransferInOut::cboLocation_Validate() { return shell::CheckLocationList(*cboLocation, true); }

bool frmTransferInOut::cboTargetLocation_Validate() {
    // The target's mark-up and supply-price flag are cleared first, so a refused target leaves
    // none of a former target's pricing.
    lblMarkupCaption->hide();
    lblMarkup->clear();
    targetSupplyPrice_ = false;
    targetMarkup_ = 0;
    QString code;
    bool keepsStock = false;
    const bool found = shell::GetLocationByName(cboTargetLocation->text(), code, keepsStock, false);
    // The tag takes the lookup's code before the found check, so it follows whatever the lookup
    // gave.
    cboTargetLocation->setTag(code);
    if (!found)
        return false;
    // A target equal to the source is refused.
    if (code == cboLocation->tag()) {
        ui::showMessage(QStringLiteral("Invalid Target Location..."), ui::Icon::Critical, ui::Buttons::Ok, QString(),
                        this);
        return false;
    }
    showTargetFacts(code);
    return true;
}

void frmTransferInOut::showTargetFacts(const QString& targetLocationID) {
    const TargetFacts target = targetFacts(session::SQLConnection(), targetLocationID);
    targetMarkup_ = target.markupPercent;
    targetSupplyPrice_ = target.supplyPrice;
    targetKeepsStock_ = target.keepsStock;
    // Only a target on file shows the mark-up caption and value.
    lblMarkupCaption->setVisible(target.onFile);
    lblMarkup->setText(target.onFile ? shell::numberText(targetMarkup_) : QString());
    // "Yes" (for retail) is offered only for a target that keeps stock, and is then chosen;
    // otherwise "No" is chosen.
    optConsumed[0]->setEnabled(targetKeepsStock_);
    optConsumed[1]->setEnabled(true);
    optConsumed[targetKeepsStock_ ? 0 : 1]->setChecked(true);
}

bool frmTransferInOut::txtDocNum_Validate() {
    // Only a new transfer's number is checked.
    if (recordNumber_ != 0)
        return true;
    const QString number = txtDocNum->text().trimmed();
    // A pending number disables item entry, line buttons and Save, yet returns true so focus can
    // still leave the box.
    if (!database::CheckWithdrawStatus(session::SQLConnection(), number)) {
        ui::showMessage(QStringLiteral("Document number is still a pending record.  Please use the Edit button in "
                                       "Stock Transfer Entry."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE'"), this);
        enableEntry(false);
        return true;
    }
    enableEntry(true);
    // A correction carries the number of the transfer it corrects.
    if (correction_)
        return true;
    // Other transfers filed under this number; the first one's date is quoted in the question.
    const std::vector<database::TransferUnderNumber> transfers =
        database::sp_Inv_GetWithdrawHeader(session::SQLConnection(), number);
    if (transfers.empty())
        return true;
    const database::TransferUnderNumber& used = transfers.front();
    const QString question = QStringLiteral("Document # %1 is already been used, dated %2.\nDo you wish to continue?")
                                 .arg(number, used.transDate.date().toString(QStringLiteral("MM/dd/yyyy")));
    // Answering No refuses the number.
    if (ui::showMessage(question, ui::Icon::Question, ui::Buttons::YesNo, QStringLiteral("Message"), this) !=
        ui::Answer::Yes)
        return false;
    // On Yes, the date and both locations are copied from the first transfer under that number.
    txtTransDate->setDateTime(used.transDate);
    cboLocation->setText(used.location);
    cboLocation->setTag(used.locationID);
    cboTargetLocation->setText(used.targetLocation);
    cboTargetLocation->setTag(used.targetLocationID);
    showTargetFacts(cboTargetLocation->tag());
    return true;
}

void frmTransferInOut::enableEntry(bool enabled) {
    // Enables or disables the item frame, the line buttons frame and Save together.
    for (QWidget* part : {static_cast<QWidget*>(fraItem), static_cast<QWidget*>(fraButton1),
                          static_cast<QWidget*>(cmdSave)})
        part->setEnabled(enabled);
}

// Saving.

void frmTransferInOut::cmdSave_Click() {
    // Stops here when LeaveBoxFor refuses Save the focus.
    if (!shell::LeaveBoxFor(*cmdSave))
        return;
    // Shows the text and puts focus in the box to fix; it returns nothing, so "return refuse(...)"
    // ends the click.
    const auto refuse = [this](const QString& text, QWidget* box) {
        ui::showMessage(text, ui::Icon::None, ui::Buttons::Ok, QString(), this);
        box->setFocus();
    };
    // A transfer goes from a location on file to another one on file.
    if (cboTargetLocation->text().trimmed().isEmpty() || cboTargetLocation->tag().isEmpty() ||
        cboTargetLocation->tag() == cboLocation->tag())
        return refuse(QStringLiteral("Invalid target location..."), cboTargetLocation);
    if (txtDocNum->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Invalid document number..."), txtDocNum);
    if (cboLocation->tag().isEmpty())
        return refuse(QStringLiteral("Invalid source location..."), cboLocation);
    // On a failed save the window stays open with everything entered.
    if (!SaveWithdrawal())
        return;
    shell::gRefreshList = true;
    accept();
}

bool frmTransferInOut::SaveWithdrawal() {
    TransferDocument document;
    // Tags give the location IDs and texts their names; the number is trimmed.
    document.header = {.recordNumber = recordNumber_,
                       .locationID = cboLocation->tag(),
                       .targetLocationID = cboTargetLocation->tag(),
                       .locationName = cboLocation->text(),
                       .targetLocationName = cboTargetLocation->text(),
                       .transDate = txtTransDate->dateTime(),
                       .documentNumber = txtDocNum->text().trimmed(),
                       .correctionEntry = correction_,
                       .saveStamp = saveStamp_};
    // Today's date is read once for every line's expiry check below.
    const QDate today = QDate::currentDate();
    // Rows before newLineRow only, so the empty entry row is never saved; empty lines are skipped.
    for (int row = 0; row < lines_->newLineRow(); ++row) {
        TransferLine line = lines_->line(row);
        if (line.isEmpty())
            continue;
        // One line without a transfer cost stops the whole save and selects that row.
        if (!line.unitCost) {
            setCurrentRow(row);
            ui::showMessage(noTransferCostText(line.itemID), ui::Icon::Information, ui::Buttons::Ok,
                            shell::kMessageTitle, this);
            return false;
        }
        // The expiry date starts at today's date: left there, the line has none.
        if (line.expiry == today)
            line.expiry = QDate();
        document.lines.push_back(line);
    }
    const TransferSaveOptions options{
        .numbering = {.numberEntered = session::current().gIsWDNumberEntered, .perLocation = session::current().gIsWDPerLocation},
        .requestNumber = recordNumber_ == 0 ? requestNumber_ : QString(),
        .employeeCode = session::current().gCurrentUser->EmployeeCode()};
    try {
        ui::BusyCursor busy;
        const SavedTransfer saved = saveTransfer(session::SQLConnection(), document, options);
        // RecordNumber() then gives the saved transfer's number.
        recordNumber_ = saved.recordNumber;
        saveStamp_ = saved.saveStamp;
        return true;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return false;
    }
}

void frmTransferInOut::cmdExit_Click() {
    // Closes without saving only when the user confirms.
    if (shell::confirmExitWithoutSaving(this))
        reject();
}

}  // namespace stock_movements
