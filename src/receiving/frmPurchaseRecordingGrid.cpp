/*
 * The grid side of the receiving entry window: adding and removing lines, the checks and save of
 * the report, closing, and the grid's keys and focus. The lines live in lines_; a deleted line is
 * only marked removed and then hidden by showHiddenRows, not taken out of the model. Save runs its
 * checks in a fixed order, then lot and expiry, then the database save. When that save answers
 * OverDue and the user agrees, save runs again with the agreed line added. closing_ lets
 * closeEvent through once a save or the Exit question has settled the close.
 */
#include "receiving/frmPurchaseRecording.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "receiving/EntryMessage.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingReport.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/GridHelpers.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace receiving {

namespace {
using Model = ReceivingLinesModel;
}  // namespace

void frmPurchaseRecording::addLine() {
    // The model returns the row an entry goes into, which is the empty last line; the grid moves
    // and scrolls there before the entry boxes show it.
    const int last = lines_->ensureEmptyLastLine();
    setCurrentRow(last);
    cmdCode->setEnabled(true);
    grdDetails->scrollTo(lines_->index(last, 0));
    ShowGridLine();
    ShowLineCount();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
    // Outside a correction and before an order is picked, the line comes from the order only when
    // the type needs one; otherwise the code picker stays off and the code is typed.
    if (!correctionMode_ && !poPicked_) {
        addFromOrder_ = needsPO_;
        if (!needsPO_)
            cmdCode->setEnabled(false);
    }
    newItem_ = true;
    // Manual entry always makes the code box writable and gives it the focus, even when the check
    // above skipped it.
    if (manualEntry_) {
        txtProdCode->setReadOnly(false);
        txtProdCode->setFocus();
    }
}

void frmPurchaseRecording::deleteLine() {
    const int r = currentRow();
    // No row, or an empty one, leaves nothing to delete and asks nothing.
    if (r < 0 || lines_->line(r).isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("Are you sure to delete this item?")))
        return;
    // The line is marked removed rather than taken out; hiding its row and recomputing the total
    // and count follow from that mark.
    lines_->markRemoved(r);
    showHiddenRows();
    grdDetails->setFocus();
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

// A blank code or a zero quantity is never pending. Example: the current row holds code A with 5,
// and the boxes show A and 5: not pending; if the boxes show A and 6: pending.
bool frmPurchaseRecording::pendingEntry() const {
    const QString code = txtProdCode->text().trimmed();
    const inv::Decimal quantity = shell::numberValue(txtWithdraw->text());
    if (code.isEmpty() || quantity.isZero())
        return false;
    // The line shown as it stands in the grid is no pending entry.
    const int r = currentRow();
    return r < 0 || lines_->line(r).removed || lines_->line(r).itemID.trimmed() != code ||
           lines_->line(r).quantity != quantity;
}

ReceivingHeader frmPurchaseRecording::headerFromControls() const {
    ReceivingHeader h;
    h.recordNumber = recordNumber_;
    h.saveStamp = saveStamp_;
    h.locationID = locationID();
    h.transactionType = cboTransType->tag().toInt();
    h.supplierID = txtSupplierCode->text().trimmed();
    h.documentNumber = txtDocNum->text().trimmed();
    h.transDate = txtTransDate->dateTime();
    h.poNumber = txtPONumber->text().trimmed();
    // The order's record number and first save stamp come from order_, which holds {0} when no
    // order was found, not from the PO number typed.
    h.poRecordNumber = order_.recordNumber;
    h.poFirstSaveStamp = order_.firstSaveStamp;
    h.invoiceDate = dpInvoice->dateTime();
    h.poDate = dpPO->dateTime();
    h.rivDate = dpRIV->dateTime();
    h.rivNumber = txtRIV->text();
    h.requisitioner = txtReq->text();
    h.remarks = txtRemarks->text();
    h.deliveryNumber = txtDeliveryNum->text();
    h.deliveryDate = dtpDeliveryDate->date();
    h.correctionEntry = correctionMode_;
    return h;
}

void frmPurchaseRecording::save(std::vector<DueChange> agreed) {
    // The box being left is checked first; if it refuses, Save does nothing else.
    if (!shell::LeaveBoxFor(*cmdSave))
        return;
    if (!TheresEntry()) {
        information(QStringLiteral("You have not entered any items yet."));
        grdDetails->setFocus();
        return;
    }
    if (pendingEntry()) {
        information(QStringLiteral("You have a pending entry. Please click UPDATE LIST button first to add the "
                                   "item in the list."));
        return;
    }
    if (txtDocNum->text().trimmed().isEmpty()) {
        information(QStringLiteral("Invalid document number..."));
        txtDocNum->setFocus();
        return;
    }
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        information(QStringLiteral("Invalid supplier..."));
        txtSupplierCode->setFocus();
        return;
    }
    shell::RunReportingErrors([this, &agreed] {
        const LotCheck lot = checkLotAndExpiry(session::SQLConnection(), lines_->lines());
        if (lot.line > 0) {
            information(lot.message);
            setCurrentRow(lot.line - 1, 1);
            grdDetails->setFocus();
            return;
        }
        SaveOutcome outcome;
        {
            // The busy cursor lasts only for the database call, so it is gone before any message
            // below.
            ui::BusyCursor busy;
            outcome = saveReceivingReport(session::SQLConnection(), headerFromControls(), lines_->lines(),
                                          session::current().gCurrentUser->EmployeeCode(), agreed);
        }
        // Only one line is reported per save. A Yes adds it to agreed and starts save again from
        // the top, carrying every line agreed so far; a No leaves the window open.
        if (outcome.result == SaveResult::OverDue) {
            if (receivesOverDue(outcome.dueChange)) {
                agreed.push_back(outcome.dueChange);
                save(std::move(agreed));
            }
            return;
        }
        // These two outcomes only inform the user; like a saved report they still set gRefreshList
        // and close the window, leaving recordNumber_ as it was.
        if (outcome.result == SaveResult::AlreadyPosted) {
            information(QStringLiteral("The selected RR has already been posted."));
        } else if (outcome.result == SaveResult::NoLongerOnFile) {
            information(database::deletedMeanwhileText(QStringLiteral("receiving report")));
        } else {
            recordNumber_ = outcome.recordNumber;
            saveStamp_ = outcome.saveStamp;
        }
        shell::gRefreshList = true;
        closing_ = true;
        accept();
    });
}

bool frmPurchaseRecording::receivesOverDue(const DueChange& change) {
    // The line takes what the order still owes before the question, so the grid shows the figure
    // asked about; the line keeps it after a No as well.
    lines_->changeLine(change.line, [&change](ReceivingLine& line) { line.qtyOrdered = change.stillDue; });
    setCurrentRow(change.line, 0);
    ShowGridLine();
    if (ui::showMessage(kMoreThanOrdered, ui::Icon::Information, ui::Buttons::YesNo, shell::kMessageTitle, this) ==
        ui::Answer::Yes)
        return true;
    txtWithdraw->setFocus();
    return false;
}

void frmPurchaseRecording::exitWindow() {
    if (!shell::confirmExitWithoutSaving(this))
        return;
    // Set before reject so that a later close event passes without asking again.
    closing_ = true;
    reject();
}

void frmPurchaseRecording::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // Until a save or Exit has settled it, the close is refused and turned into the Exit question.
    event->ignore();
    exitWindow();
}

void frmPurchaseRecording::gridLineEntered() {
    // An empty grid row is taken as a new item.
    newItem_ = currentRow() >= 0 && lines_->line(currentRow()).isEmpty();
    ShowGridLine();
    ShowLineCount();
}

bool frmPurchaseRecording::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRemarks && event->type() == QEvent::FocusIn) {
        // Remarks are added to, not typed over: the caret goes after the last character.
        QTimer::singleShot(0, txtRemarks, [this] { txtRemarks->end(false); });
        return false;
    }
    if (watched != grdDetails)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        shell::SetGridFocusColors(*grdDetails, true);
        shell::RunReportingErrors([this] {
            const int r = currentRow();
            newItem_ = r >= 0 && lines_->line(r).isEmpty();
            // A regular line cannot also be free or a donation: both marks are cleared and locked.
            if (r >= 0 && lines_->line(r).regular) {
                chkFree->setChecked(false);
                chkDonation->setChecked(false);
                chkFree->setEnabled(false);
                chkDonation->setEnabled(false);
            }
            ShowGridLine();
            ShowLineCount();
        });
    } else if (event->type() == QEvent::FocusOut) {
        shell::SetGridFocusColors(*grdDetails, false);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int r = currentRow();
            shell::RunReportingErrors([&] {
                // Enter on a row with no list cost adds a line; on a filled row it shows that row
                // in the entry boxes for editing.
                if (r < 0 || Model::cellText(lines_->line(r), Model::ListCost).isEmpty()) {
                    addLine();
                } else {
                    ShowGridLine();
                    txtProdCode->setFocus();
                    ShowLineCount();
                }
            });
            return true;
        }
        // The "." key deletes the current line after the usual question; the key is consumed
        // either way.
        if (key->text() == QLatin1String(".")) {
            shell::RunReportingErrors([this] { deleteLine(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPurchaseRecording::showHiddenRows() {
    for (int r = 0; r < lines_->rowCount(); ++r)
        grdDetails->setRowHidden(r, lines_->line(r).removed);
}

int frmPurchaseRecording::currentRow() const {
    const QModelIndex current = grdDetails->currentIndex();
    // With no current index the first row counts as current; -1 only for an empty grid.
    return current.isValid() ? current.row() : (lines_->rowCount() > 0 ? 0 : -1);
}

void frmPurchaseRecording::setCurrentRow(int r, int column) {
    // Selection signals are held back so moving the row starts no handler; callers show the line
    // themselves afterwards.
    const QSignalBlocker blocker(grdDetails->selectionModel());
    grdDetails->setCurrentIndex(lines_->index(r, column));
    grdDetails->viewport()->update();
}

bool frmPurchaseRecording::TheresEntry() const { return lines_->hasEntry(); }

QString frmPurchaseRecording::locationID() const { return cboLocation->tag().trimmed(); }

}  // namespace receiving
