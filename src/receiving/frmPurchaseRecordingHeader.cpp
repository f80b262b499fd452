/*
 * Opening the receiving window and handling its type and header boxes. Load runs opening once,
 * called before showing or else from showEvent, with errors reported to the user. opening resets
 * the window state, fills the pickers and dates, and then reads an open report through LoadRR or,
 * for a new one, locks every area but the type choice. typeChanged derives needsPO_ and ep_ from
 * the picked type, and confirmType unlocks the areas; needsPO_ decides whether lines come from the
 * order or are typed. showHeader fills the controls from a stored report, looks up its order, and
 * locks the boxes a correction entry may not change.
 */
#include "receiving/frmPurchaseRecording.h"

#include "business/clsEmployee.h"
#include "business/clsPurchaseOrder.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/PricingQueries.h"
#include "receiving/EntryMessage.h"
#include "receiving/ReceivingItems.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingReport.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/lookup/SupplierBox.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/DocumentRegister.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace receiving {

namespace {
const QString kManualSuffix = QStringLiteral(" (Manual Entry)");
}  // namespace

void frmPurchaseRecording::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_)
        Load();
}

bool frmPurchaseRecording::Load() {
    // Set before opening runs, so a showEvent arriving during Load does not start it a second
    // time.
    loaded_ = true;
    bool opened = true;
    shell::RunReportingErrors([&] { opened = opening(); });
    return opened;
}

bool frmPurchaseRecording::opening() {
    correctionMode_ = false;
    addFromOrder_ = false;
    order_ = {0};
    shell::LoadLocation(*cboLocation, false, true, false, false, true);
    shell::LoadTransType(*cboTransType);
    // All four pickers stop at the server date and start on it; the delivery date uses the local
    // date instead.
    for (QDateTimeEdit* picker : {txtTransDate, dpInvoice, dpPO, dpRIV}) {
        picker->setMaximumDateTime(session::current().gServerDate);
        picker->setDateTime(session::current().gServerDate);
    }
    dtpDeliveryDate->setDate(QDate::currentDate());
    txtDeliveryNum->clear();
    if (forPosting_) {
        cboLocation->setEnabled(false);
        if (!session::current().gSiteRules.changesReceivingSupplier()) {
            txtSupplierCode->setEnabled(false);
            cmdSearch->setEnabled(false);
        }
    }
    outsideSupplier_ = false;
    if (recordNumber_ > 0) {
        // A report deleted meanwhile ends the opening with false; LoadRR has already told the
        // user.
        if (!LoadRR())
            return false;
        fraCaption->setVisible(false);
        cboTransType->setEnabled(false);
        cmdConfirm->setEnabled(false);
    } else {
        // A new report must have its type confirmed first, so every other area stays off until
        // confirmType.
        for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                           static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                           static_cast<QWidget*>(grdDetails)})
            w->setEnabled(false);
        // Disabling the boxes took the keyboard from them: the type to confirm is the first step.
        cboTransType->setFocus();
    }
    poPicked_ = false;
    txtTotalCost->setEnabled(session::current().gSiteRules.typesReceivingLineTotals());
    // The site rule decides the supplier box last, whatever the posting branch above set.
    txtSupplierCode->setEnabled(session::current().gSiteRules.changesReceivingSupplier());
    return true;
}

void frmPurchaseRecording::typeChanged() {
    cboTransType->setTag(database::pickListKey(cboTransType->text()));
    needsPO_ = false;
    // A text matching no type leaves needsPO_ false and ep_ as it was.
    if (const std::optional<TransactionType> type = transactionTypeOf(cboTransType->tag())) {
        needsPO_ = type->needsPO;
        ep_ = type->emergencyPurchase;
    }
    if (!needsPO_) {
        outsideSupplier_ = true;
        txtProdCode->setReadOnly(false);
        cmdAdd->setVisible(true);
    }
    // The order picker is only for types that need an order; the PO number is typed only for the
    // others.
    cmdPO->setEnabled(needsPO_);
    txtPONumber->setEnabled(!needsPO_);
}

void frmPurchaseRecording::confirmType() {
    for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                       static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                       static_cast<QWidget*>(grdDetails)})
        w->setEnabled(true);
    fraCaption->setVisible(false);
    chkManual->setEnabled(false);
    chkManual->setVisible(false);
    // The manual mark is read once here, then its box is hidden for good.
    manualEntry_ = chkManual->isChecked();
    if (manualEntry_)
        markManualEntry();
    cboTransType->setEnabled(false);
    cmdConfirm->setEnabled(false);
    cboLocation->setFocus();
}

void frmPurchaseRecording::manualClicked() {
    manualEntry_ = false;
    if (chkManual->isChecked()) {
        manualEntry_ = true;
        markManualEntry();
    }
}

void frmPurchaseRecording::markManualEntry() {
    // The suffix is added only once, however often manual entry is marked.
    if (!windowTitle().endsWith(kManualSuffix))
        setWindowTitle(windowTitle() + kManualSuffix);
    txtPONumber->setEnabled(true);
}

bool frmPurchaseRecording::checkDocumentNumber() {
    // Only a new report's document number is checked; an open report keeps its own.
    if (recordNumber_ != 0)
        return true;
    // A false status means this document number is still pending in another report, so the line
    // area and its buttons are locked.
    if (!database::CheckRRStatus(session::SQLConnection(), txtDocNum->text().trimmed(),
                                 txtSupplierCode->text().trimmed(), qint16(cboTransType->tag().toInt()))) {
        information(QStringLiteral("Document number is still a pending record.  Please use the Edit button "
                                   "in Purchase Recording Area."),
                    QStringLiteral("MESSAGE'"));
        for (QWidget* w : {static_cast<QWidget*>(fraItem), static_cast<QWidget*>(cmdAdd),
                           static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdSave)})
            w->setEnabled(false);
        return false;
    }
    if (!manualEntry_) {
        fraItem->setEnabled(true);
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdSave->setEnabled(true);
    }
    return true;
}

bool frmPurchaseRecording::checkSupplierCode() {
    // searchSupplier sets gForceLookup to search with no text; every path below clears it again.
    const bool lookupAll = shell::gForceLookup;
    // An empty code without a forced search clears the name and passes.
    if (txtSupplierCode->text().trimmed().isEmpty() && !lookupAll) {
        txtSupplierName->clear();
        shell::gForceLookup = false;
        return true;
    }
    const bool found =
        shell::SearchSupplierInto(lookupAll ? QString() : txtSupplierCode->text(), *txtSupplierCode, *txtSupplierName);
    if (found) {
        if (!session::current().gSiteRules.changesReceivingSupplier()) {
            txtSupplierCode->setEnabled(false);
            cmdSearch->setEnabled(false);
        }
        // A PO number typed for the earlier supplier is cleared.
        txtPONumber->clear();
    }
    shell::gForceLookup = false;
    return found;
}

void frmPurchaseRecording::searchSupplier() {
    shell::gForceLookup = true;
    checkSupplierCode();
}

void frmPurchaseRecording::searchRequisitioner() {
    if (shell::ResolveRequisitioner(*txtReq, *lblReq, false) == shell::EmployeeCodeResult::Picked)
        txtRemarks->setFocus();
}

bool frmPurchaseRecording::LoadRR() {
    std::optional<StoredReceivingReport> report = loadReceivingReport(session::SQLConnection(), document_);
    if (!report) {
        shell::refuseAsDeleted(QStringLiteral("receiving report"), this);
        return false;
    }
    showHeader(report->header);
    lines_->setReportLines(std::move(report->lines));
    showHiddenRows();
    setCurrentRow(0, 0);
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
    return true;
}

void frmPurchaseRecording::showHeader(const ReceivingHeader& h) {
    saveStamp_ = h.saveStamp;
    cboLocation->setText(h.locationName);
    cboLocation->setTag(h.locationID);
    {
        const QSignalBlocker blocker(cboTransType);
        cboTransType->setText(h.transactionTypeName);
    }
    cboTransType->setTag(QString::number(h.transactionType));
    needsPO_ = h.needsPO;
    txtSupplierCode->setText(h.supplierID);
    txtSupplierName->setText(h.supplierName);
    txtDocNum->setText(h.documentNumber);
    txtTransDate->setDateTime(h.transDate);
    txtPONumber->setText(h.poNumber);
    business::clsPurchaseOrder order;
    order.setActiveConnection(&session::SQLConnection());
    // The order is found by PO number and location; when it is not, order_ keeps the {0} set by
    // opening.
    if (order.LoadPurchaseOrder(h.poNumber.trimmed(), h.locationID.trimmed()))
        order_ = order.Document();
    const QDateTime now = QDateTime::currentDateTime();
    // A date the report lacks shows the local current time.
    dpInvoice->setDateTime(h.invoiceDate.isValid() ? h.invoiceDate : now);
    dpPO->setDateTime(h.poDate.isValid() ? h.poDate : now);
    dpRIV->setDateTime(h.rivDate.isValid() ? h.rivDate : now);
    txtRIV->setText(h.rivNumber);
    txtReq->setText(h.requisitioner);
    // The shared employee object is made on first use and reused by later look-ups.
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    if (shell::gEmployee->Search(txtReq->text()))
        lblReq->setText(shell::gEmployee->CompleteName);
    txtRemarks->setText(h.remarks);
    // The delivery number and date stay with the report through an edit.
    txtDeliveryNum->setText(h.deliveryNumber);
    if (h.deliveryDate.isValid())
        dtpDeliveryDate->setDate(h.deliveryDate);
    cmdInvoice->setEnabled(false);
    cmdPO->setEnabled(needsPO_);
    if (!needsPO_) {
        outsideSupplier_ = true;
        txtProdCode->setReadOnly(false);
        cmdInvoice->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(false);
        addFromOrder_ = false;
    }
    // A correction locks the invoice date, transaction date, RIV, requisitioner and remarks; lines
    // are picked with the code picker.
    if (h.correctionEntry) {
        txtPONumber->setReadOnly(!needsPO_);
        dpInvoice->setEnabled(false);
        for (QLineEdit* locked : {txtRIV, txtReq, txtRemarks})
            locked->setReadOnly(true);
        cmdReq->setEnabled(false);
        txtTransDate->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(true);
        correctionMode_ = true;
        setWindowTitle(windowTitle() + QStringLiteral(" ( CORRECTION ENTRY )"));
    }
}

}  // namespace receiving
