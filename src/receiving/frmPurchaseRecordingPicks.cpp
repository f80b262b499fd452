#include "receiving/frmPurchaseRecording.h"

#include "business/clsEmployee.h"
#include "business/clsPurchaseOrder.h"
#include "database/procedures/PricingQueries.h"
#include "platform/ui/Modal.h"
#include "receiving/CorrectedReport.h"
#include "receiving/EntryMessage.h"
#include "receiving/OrderFill.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/frmInvoiceList.h"
#include "receiving/frmListPO.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace receiving {

namespace {

const QString kMissingSupplier = QStringLiteral("Please enter the suppliercode.");
const QString kReceipts = QStringLiteral("PU");

void showDate(QDateTimeEdit& box, const QDateTime& value) {
    if (value.isValid())
        box.setDateTime(value);
}

// The requisitioner's name beside the code, when the employee is on file.
void showRequisitioner(const QString& code, QLabel& name) {
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    if (shell::gEmployee->Search(code))
        name.setText(shell::gEmployee->CompleteName);
}

}  // namespace

// The order pick: the order of the number in the box, else one of the supplier's orders chosen
// in the picker, fills the header; all of its lines when the user asked for them in the picker.
void frmPurchaseRecording::pickOrder() {
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        information(kMissingSupplier);
        txtSupplierCode->setFocus();
        return;
    }
    QString number = txtPONumber->text().trimmed();
    if (manualEntry_) {
        txtPONumber->setEnabled(true);
        return;
    }
    business::clsPurchaseOrder order;
    order.setActiveConnection(&session::SQLConnection());
    // Only the picker shown now says whether all lines are wanted: an answer of an earlier pick
    // does not refill the grid when an order is loaded by its number.
    bool allLines = false;
    if (number.isEmpty() || !order.LoadPurchaseOrder(number, locationID())) {
        orderPicker_->setEP(ep_);
        orderPicker_->setPONumber(QString());
        orderPicker_->setLocationID(locationID());
        orderPicker_->setSupplierID(txtSupplierCode->text());
        ui::showModal(orderPicker_);
        txtPO->setText(QString::number(orderPicker_->RecordNumber()));
        number = orderPicker_->InvoiceNumber().trimmed();
        allLines = orderPicker_->AllItems();
    }
    if (number.isEmpty())
        return;
    business::clsPurchaseOrder picked;
    picked.setActiveConnection(&session::SQLConnection());
    if (!picked.LoadPurchaseOrder(number, locationID())) {
        information(QStringLiteral("P.O. # is not in record."));
        txtPONumber->clear();
        poPicked_ = false;
        return;
    }
    txtReq->setEnabled(false);
    cmdReq->setEnabled(false);
    txtRIV->setText(picked.RIVNumber());
    showDate(*dpRIV, picked.RIVDate());
    txtPONumber->setText(picked.PONumber());
    showDate(*dpPO, picked.PODate());
    order_ = picked.Document();
    txtReq->setText(picked.Requisitioner());
    txtDocNum->setText(picked.Invoice());
    if (!txtReq->text().isEmpty())
        showRequisitioner(txtReq->text(), *lblReq);
    txtDocNum->setFocus();
    if (allLines)
        fillAllOrderLines();
    cmdInvoice->setEnabled(false);
    cmdCode->setEnabled(true);
    poPicked_ = true;
}

// Every line the order still owes replaces the grid's lines; an order that owes nothing leaves
// the grid as it was.
void frmPurchaseRecording::fillAllOrderLines() {
    std::vector<ReceivingLine> lines = orderLinesToReceive(session::SQLConnection(), order_.recordNumber, locationID());
    if (lines.empty())
        return;
    lines_->setReportLines(std::move(lines));
    showHiddenRows();
    setCurrentRow(0, 0);
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

// The correction pick: the new report becomes a correction entry of an earlier receiving report
// of the supplier, whose header it copies and locks.
void frmPurchaseRecording::pickCorrection() {
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        information(kMissingSupplier);
        txtSupplierCode->setFocus();
        return;
    }
    invoicePicker_->setInvoiceNum(QString());
    invoicePicker_->setSupplierID(txtSupplierCode->text());
    invoicePicker_->setLocationID(locationID());
    invoicePicker_->setSummaryCode(kReceipts);
    ui::showModal(invoicePicker_);
    const QString invoice = invoicePicker_->InvoiceNum();
    if (invoice.isEmpty())
        return;
    txtDocNum->setText(invoice);
    if (const std::optional<CorrectedReportHeader> h =
            correctedReportHeader(session::SQLConnection(), invoicePicker_->RecordNumber())) {
        showDate(*txtTransDate, h->transDate);
        txtPONumber->setText(h->poNumber);
        txtPONumber->setReadOnly(!needsPO_);
        business::clsPurchaseOrder order;
        order.setActiveConnection(&session::SQLConnection());
        if (order.LoadPurchaseOrder(h->poNumber.trimmed(), locationID()))
            order_ = order.Document();
        showDate(*dpInvoice, h->invoiceDate);
        dpInvoice->setEnabled(false);
        showDate(*dpPO, h->poDate);
        showDate(*dpRIV, h->rivDate);
        txtRIV->setText(h->rivNumber);
        txtReq->setText(h->requisitioner);
        showRequisitioner(h->requisitioner, *lblReq);
        txtRemarks->setText(h->remarks);
        for (QLineEdit* locked : {txtRIV, txtReq, txtRemarks})
            locked->setReadOnly(true);
    }
    cmdReq->setEnabled(false);
    txtTransDate->setEnabled(false);
    cmdPO->setEnabled(needsPO_);
    cmdAdd->setVisible(true);
    cmdCode->setEnabled(true);
    txtProdCode->clear();
    txtProdCode->setFocus();
    correctionMode_ = true;
    setWindowTitle(windowTitle() + QStringLiteral(" ( CORRECTION ENTRY )"));
}

// The item pick: a line of the order, or of the report a correction entry corrects.
void frmPurchaseRecording::pickItem() {
    if (manualEntry_)
        return;
    if (poPicked_) {
        pickOrderLine();
    } else if (addFromOrder_) {
        pickOrderLine();
        addFromOrder_ = false;
    } else {
        pickCorrectedLine();
    }
}

// A line of the order (of the picked number; with none, first an order of the supplier). The
// line keeps the order line's sequence number, by which it is costed at sites that name order
// lines so and by which the save holds it. A cancelled pick leaves an empty code and no line, and
// the keyboard in the code.
void frmPurchaseRecording::pickOrderLine() {
    orderPicker_->setEP(ep_);
    orderPicker_->setPONumber(txtPONumber->text().trimmed());
    orderPicker_->setLocationID(locationID());
    orderPicker_->setSupplierID(txtSupplierCode->text());
    orderPicker_->setOpenOnItem(txtProdCode->text());
    ui::showModal(orderPicker_);
    const bool chosen = !orderPicker_->ItemID().isEmpty();
    txtProdCode->setText(orderPicker_->ItemID());
    txtPO->setText(QString::number(orderPicker_->RecordNumber()));
    lblSequenceNumber->setText(QString::number(chosen ? orderPicker_->SequenceNumber() : 0));
    checkItemCode();
    (chosen ? txtWithdraw : txtProdCode)->setFocus();
}

// A line of the corrected report: the item, its net cost as the report paid it, its lot and
// expiry, its packing, and what that report received of it.
void frmPurchaseRecording::pickCorrectedLine() {
    invoicePicker_->setSupplierID(txtSupplierCode->text());
    invoicePicker_->setLocationID(locationID());
    invoicePicker_->setInvoiceNum(txtDocNum->text());
    invoicePicker_->setSummaryCode(kReceipts);
    invoicePicker_->setOpenOnItem(txtProdCode->text());
    ui::showModal(invoicePicker_);
    const QString item = invoicePicker_->ItemID();
    if (item.isEmpty())
        return;
    txtProdCode->setText(item);
    checkItemCode();
    // The net cost taken back is the one paid: no discount, VAT or deal of an earlier line on it.
    txtUnitCost->setText(shell::numberText(invoicePicker_->NetCost()));
    txtDiscount->setText(QStringLiteral("0"));
    txtVAT->setText(QStringLiteral("0"));
    txtDeal1->clear();
    txtDeal2->clear();
    chkVatInclusive->setChecked(false);
    txtLotNumber->setText(invoicePicker_->LotNumber());
    QLabel& expiryLabel = *Label1[19];
    QPalette palette = expiryLabel.palette();
    if (!invoicePicker_->ExpirationDate().isEmpty()) {
        palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
        txtExpiration->setText(invoicePicker_->ExpirationDate());
        txtExpiration->setEnabled(false);
    } else {
        information(QStringLiteral("No expiration date was recorded.  Please supply the correct expiration date."));
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        txtExpiration->setEnabled(true);
    }
    expiryLabel.setPalette(palette);
    stockQty_ = database::GetSourceQuantity(session::SQLConnection(), item, txtDocNum->text().trimmed(), locationID(),
                                            kReceipts, 1, 1, false);
    lblStockQty->setText(shell::numberText(stockQty_));
    txtPacking->setText(shell::formatNumber(inv::Decimal(invoicePicker_->Packing()), u"#######"));
    txtWithdraw->setFocus();
}

}  // namespace receiving
