// The return window's header: opening and loading, the supplier, the invoice and correction
// picks, Save and Exit.

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/frmInvoiceList.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/lookup/SupplierBox.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/DocumentRegister.h"
#include "stock_movements/ReturnLinesModel.h"
#include "stock_movements/frmReturnToSupplier.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace stock_movements {

namespace {

// Appended to the window title when the return becomes a correction entry. pickCorrection appends
// it only while correctionMode_ is still false, so the caption never appears twice.
const QString kCorrectionCaption = QStringLiteral(" ( CORRECTION ENTRY )");
// Stored in pickKind_ and passed to the invoice picker as its summary code. "PU" lists the
// supplier's receipts, and "RS" lists its earlier returns.
const QString kReceipts = QStringLiteral("PU");
const QString kReturns = QStringLiteral("RS");

// Shows an information box with the shell's message title. plain below shows no icon and no title.
void information(const QString& text, QWidget* parent) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, shell::kMessageTitle, parent);
}

void plain(const QString& text, QWidget* parent) {
    ui::showMessage(text, ui::Icon::None, ui::Buttons::Ok, QString(), parent);
}

}  // namespace

// Everything runs inside handle, so an error thrown here is reported and loaded stays false. The
// window is then not shown. Correction mode is reset first, before LoadReturn may set it again
// from a saved header.
bool frmReturnToSupplier::Load() {
    bool loaded = false;
    handle([&] {
        correctionMode_ = false;
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
        // The server's clock read afresh at every opening; a return cannot be dated later.
        shell::GetServerDate();
        // The maximum is set before the value, so the server's current time is never clamped.
        txtTransDate->setMaximumDateTime(session::current().gServerDate);
        txtTransDate->setDateTime(session::current().gServerDate);
        // A new entry's expiry starts at today's date.
        txtExpiration->setDate(QDate::currentDate());
        loaded = LoadReturn();
    });
    return loaded;
}

// A recordNumber_ above zero means a saved return, which is read by document_. A return that is no
// longer stored is refused, and false keeps the window closed. A load error is only shown: the
// window still opens, with the lines and totals it could fill. setCurrentRow(0) shows the first
// row, which is the new-line row when there are no lines.
bool frmReturnToSupplier::LoadReturn() {
    try {
        std::vector<ReturnLine> lines;
        if (recordNumber_ > 0) {
            std::optional<StoredReturn> stored = loadReturn(session::SQLConnection(), document_);
            if (!stored) {
                shell::refuseAsDeleted(QStringLiteral("return"), this);
                return false;
            }
            showHeader(stored->header);
            lines = std::move(stored->lines);
        }
        lines_->setEnteredLines(std::move(lines));
        setCurrentRow(0);
    } catch (const inv::Error& error) {
        plain(error.description(), this);
    }
    ComputeGrandTotal();
    ShowLineCount();
    return true;
}

void frmReturnToSupplier::showHeader(const ReturnHeader& header) {
    saveStamp_ = header.saveStamp;
    cboLocation->setText(header.locationName);
    cboLocation->setTag(header.locationID);
    txtSupplierCode->setText(header.supplierID);
    txtSupplierName->setText(header.supplierName);
    // A stored date later than the server's clock would otherwise be clamped to the maximum set in
    // Load. For that case the maximum is raised to the stored date.
    if (header.transDate > txtTransDate->maximumDateTime())
        txtTransDate->setMaximumDateTime(header.transDate);
    txtTransDate->setDateTime(header.transDate);
    txtDocNum->setText(header.documentNumber);
    txtInvNum->setText(header.invoiceNumber);
    txtRemarks->setPlainText(header.remarks);
    // The items of a saved return come from its invoice (or earlier return) only.
    txtProdCode->setReadOnly(true);
    txtInvNum->setReadOnly(true);
    cmdInvoice->setEnabled(false);
    cmdCM->setEnabled(false);
    // Picks on a saved return read from receipts unless the header marks a correction entry. In
    // that case they read from the earlier return.
    pickKind_ = kReceipts;
    if (header.correctionEntry) {
        correctionMode_ = true;
        pickKind_ = kReturns;
        setWindowTitle(windowTitle() + kCorrectionCaption);
    }
}

// An empty box is accepted and clears the name, unless gForceLookup asks for a search. A forced
// search passes an empty code, so every supplier is listed. The flag is cleared on every path, so
// the next leave searches normally.
bool frmReturnToSupplier::checkSupplierCode() {
    bool accepted = true;
    const QString code = txtSupplierCode->text().trimmed();
    if (!code.isEmpty() || shell::gForceLookup) {
        try {
            accepted =
                shell::SearchSupplierInto(shell::gForceLookup ? QString() : code, *txtSupplierCode, *txtSupplierName);
        } catch (const inv::Error& error) {
            plain(error.description(), this);
            accepted = false;
        }
    } else {
        txtSupplierName->clear();
    }
    shell::gForceLookup = false;
    return accepted;
}

// Lists every supplier: the code box searches with an empty text, as leaving it does.
void frmReturnToSupplier::searchSupplier() {
    // When the code box cannot take focus, there is no leave to trigger, so the check is run
    // directly.
    shell::gForceLookup = true;
    if (txtSupplierCode->isVisible() && txtSupplierCode->isEnabled()) {
        txtSupplierCode->setFocus();
        focusNextChild();
    } else {
        checkSupplierCode();
    }
}

// Guard for both pickers: without a supplier the picker would have nothing to list.
bool frmReturnToSupplier::hasSupplier() {
    if (!txtSupplierCode->text().trimmed().isEmpty())
        return true;
    information(QStringLiteral("Please select for a supplier."), this);
    txtSupplierCode->setFocus();
    return false;
}

// The invoice picker over the supplier's documents at the location: its invoices or returns
// ("PU" or "RS"), or with an invoice number the lines of that document.
const receiving::frmInvoiceList& frmReturnToSupplier::showInvoicePicker(const QString& invoiceNum,
                                                                         const QString& summaryCode) {
    // One picker is reused. Each of its filters is overwritten on every call, so no earlier choice
    // leaks into this one. It is returned so the caller can read the selection after the modal
    // closes.
    receiving::frmInvoiceList& picker = *invoicePicker_;
    picker.setSupplierID(txtSupplierCode->text());
    picker.setLocationID(locationID());
    picker.setInvoiceNum(invoiceNum);
    picker.setSummaryCode(summaryCode);
    ui::showModal(&picker);
    return picker;
}

// The invoice the goods go back against: one of the supplier's posted receipts at the location.
// Lines already entered stay; the save holds each against the invoice the return names.
void frmReturnToSupplier::pickInvoice() {
    if (!hasSupplier())
        return;
    const receiving::frmInvoiceList& picker = showInvoicePicker(QString(), kReceipts);
    // An empty invoice number means nothing was chosen, and the return is left as it was.
    if (picker.InvoiceNum().isEmpty())
        return;
    txtInvNum->setText(picker.InvoiceNum());
    pickKind_ = kReceipts;
    // The entry boxes are cleared because the item's figures belonged to the previous invoice.
    // With entryItem_ empty, showFigures zeroes figures_ and clears both labels.
    txtProdCode->clear();
    txtUnitCost->clear();
    txtLotNumber->clear();
    txtExpiration->setDate(QDate::currentDate());
    entryItem_.clear();
    showFigures();
    txtProdCode->setFocus();
}

// A correction entry of one of the supplier's posted returns at the location: it takes that
// return's number and invoice, and its lines come from that return only.
void frmReturnToSupplier::pickCorrection() {
    if (!hasSupplier())
        return;
    const receiving::frmInvoiceList& picker = showInvoicePicker(QString(), kReturns);
    if (picker.InvoiceNum().isEmpty())
        return;
    // A correction takes the earlier return's own document number as well as its invoice.
    txtDocNum->setText(picker.DocNum());
    txtInvNum->setText(picker.InvoiceNum());
    pickKind_ = kReturns;
    if (!correctionMode_)
        setWindowTitle(windowTitle() + kCorrectionCaption);
    // From here on, items can only come from the earlier return, so typing codes and choosing
    // another invoice are shut off.
    txtInvNum->setReadOnly(true);
    txtProdCode->setReadOnly(true);
    cmdInvoice->setEnabled(false);
    correctionMode_ = true;
    txtProdCode->setFocus();
}

// Codes and numbers are trimmed as they are read, so the save never sees surrounding blanks.
// correctionMode_ and saveStamp_ travel with the header.
ReturnHeader frmReturnToSupplier::headerFromControls() const {
    return {.recordNumber = recordNumber_,
            .locationID = locationID(),
            .locationName = cboLocation->text(),
            .supplierID = txtSupplierCode->text().trimmed(),
            .supplierName = txtSupplierName->text(),
            .transDate = txtTransDate->dateTime(),
            .documentNumber = txtDocNum->text().trimmed(),
            .invoiceNumber = txtInvNum->text().trimmed(),
            .correctionEntry = correctionMode_,
            .remarks = txtRemarks->toPlainText(),
            .saveStamp = saveStamp_};
}

void frmReturnToSupplier::save() {
    // Stops when leaving the current box for Save is refused.
    if (!shell::LeaveBoxFor(*cmdSave))
        return;
    if (txtDocNum->text().trimmed().isEmpty()) {
        plain(QStringLiteral("Invalid document number..."), this);
        txtDocNum->setFocus();
        return;
    }
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        plain(QStringLiteral("Invalid supplier..."), this);
        txtSupplierCode->setFocus();
        return;
    }
    // A save error is shown and the window stays open with everything entered.
    SaveOutcome outcome;
    try {
        outcome = saveReturn(session::SQLConnection(), headerFromControls(), lines_->enteredLines());
    } catch (const inv::Error& error) {
        plain(error.description(), this);
        return;
    }
    switch (outcome.result) {
    case SaveResult::Saved:
        // The new record number and stamp are kept. closing_ is set before accept, so the window
        // closes without Exit's question.
        recordNumber_ = outcome.recordNumber;
        saveStamp_ = outcome.saveStamp;
        shell::gRefreshList = true;
        closing_ = true;
        accept();
        break;
    case SaveResult::AlreadyPosted:
        ui::showMessage(QStringLiteral("The selected RR has already been posted."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("Message"), this);
        shell::gRefreshList = true;
        closing_ = true;
        // This is the overridden reject. Because closing_ is already true, it passes straight to
        // QDialog::reject.
        reject();
        break;
    case SaveResult::NoLongerOnFile:
        shell::refuseAsDeleted(QStringLiteral("return"), this);
        closing_ = true;
        reject();
        break;
    case SaveResult::OverReturned:
        // The window stays open so the quantity can be lowered.
        showOverReturn(outcome.overReturn);
        break;
    }
}

// Another line, or another workstation, returned part of the item meanwhile.
void frmReturnToSupplier::showOverReturn(const OverReturn& over) {
    // A correction entry reports only what was returned against the invoice. An ordinary return
    // also reports what was received and what other documents returned.
    const QString invoice = txtInvNum->text().trimmed();
    if (correctionMode_)
        information(kCorrectionOverReturned + QStringLiteral("\n\nItem %1: %2 entered, %3 returned against "
                                                             "invoice %4.")
                        .arg(over.itemID, shell::numberText(over.entered),
                             shell::numberText(over.figures.returned), invoice),
                    this);
    else
        information(kOverReturn + QStringLiteral("\n\nItem %1: %2 entered, %3 received on invoice %4, %5 "
                                                 "returned on other documents.")
                        .arg(over.itemID, shell::numberText(over.entered),
                             shell::numberText(over.figures.received), invoice,
                             shell::numberText(over.figures.returned)),
                    this);
}

// The window closes only after the user confirms leaving without saving. QDialog::reject is called
// directly to skip the override's question.
void frmReturnToSupplier::exitWindow() {
    if (!shell::confirmExitWithoutSaving(this))
        return;
    closing_ = true;
    QDialog::reject();
}

// Escape and the window's close box ask Exit's question.
void frmReturnToSupplier::reject() {
    // Once closing_ is set, by Save or Exit, the dialog closes as usual. Otherwise the user is
    // asked through exitWindow.
    if (closing_)
        QDialog::reject();
    else
        handle([this] { exitWindow(); });
}

// While not closing, the close is ignored and turned into Exit's question. If the user confirms,
// reject closes the window.
void frmReturnToSupplier::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    reject();
}

// The location's ID is held in the combo's tag, not in its text.
QString frmReturnToSupplier::locationID() const { return cboLocation->tag().trimmed(); }

}  // namespace stock_movements
