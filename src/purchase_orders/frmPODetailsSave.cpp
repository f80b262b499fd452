// The entry window's Save Entries: the checks, the save in one transaction, the print offer.
#include "purchase_orders/frmPODetails.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/FreeGoodsGrid.h"
#include "purchase_orders/OrderEntryChecks.h"
#include "purchase_orders/OrderEntrySave.h"
#include "purchase_orders/PurchaseOrderPrinting.h"
#include "purchase_orders/OrderLinesModel.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"
#include "shell/register/DocumentRegister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace purchase_orders {

using shell::kMessageTitle;

// Each check must pass before the next one runs; the window closes only when the save succeeds.
void frmPODetails::cmdProcess_Click() {
    // The box being typed in is left as a click leaves it, whatever pressed the button, and the
    // discount is checked again: a refused entry is never saved.
    if (!shell::LeaveBoxFor(*cmdProcess))
        return;
    if (!meDiscount_Validate()) {
        meDiscount->setFocus();
        return;
    }
    // The grid's edit ends before the checks and the save read the lines.
    geList->EndEdit(true);
    const EntryTexts texts{txtPONumber->text(), txtSupplierCode->text(), lblSupplierName->text(), txtRIV->text(),
                           txtInvoice->text(),  txtReq->text(),          txtRemarks->text(),      txtFooter->toPlainText()};
    if (const std::optional<EntryProblem> problem = checkEntries(texts, session::current().gIsPOEntered)) {
        ui::showMessage(problem->message, ui::Icon::Information, ui::Buttons::Ok, kMessageTitle, this);
        // problem->field indexes this array, so its order must follow the order of the checked
        // fields.
        QWidget* const boxes[] = {txtPONumber, txtSupplierCode, txtRIV, txtInvoice, txtReq, txtRemarks, txtFooter};
        shell::SelectRefusedValue(*boxes[int(problem->field)]);
        return;
    }
    // Answering No returns with everything left as entered.
    if (!ui::askYesNo(QStringLiteral("Are you sure the entries are correct?"), QString(), this))
        return;
    if (!CanSave()) {
        ui::showMessage(QStringLiteral("No item was selected or added."), ui::Icon::Information, ui::Buttons::Ok,
                        kMessageTitle, this);
        return;
    }
    if (SavePurchaseOrder())
        accept();
}

// Returns false only when the save throws. A print failure or refusal after a committed save still
// returns true, so the window closes.
bool frmPODetails::SavePurchaseOrder() {
    // The kind depends on the record number, the re-PO flag and the PO number, and it steers both
    // the header and the save.
    const SaveKind kind = saveKindOf(recordNumber_, rePO_, txtPONumber->text());
    HeaderEntry entry;
    entry.PONumber = txtPONumber->text();
    entry.SupplierCode = txtSupplierCode->text();
    entry.OrderDate = dpPO->date();
    entry.LocationID = cboLocation->tag();
    entry.Requisitioner = txtReq->text();
    entry.RIVNumber = txtRIV->text();
    entry.RIVDate = dpRIV->date();
    entry.Remarks = txtRemarks->text();
    entry.TermsEntry = cboTerms->text();
    entry.CancelDate = dpCancel->date();
    entry.Footer = txtFooter->toPlainText();
    entry.VAT = chkVAT->isChecked();
    entry.Accredited = chkAccredited->isChecked();
    entry.Delivered = chkDelivered->isChecked();
    entry.ProcurementEntry = cmbProcurement->currentText();
    entry.CurrencyEntry = cboCurrency->currentText();
    entry.Discount = meDiscount->text();
    entry.EP = isEP_;
    entry.InvoiceNumber = txtInvoice->text();

    PurchaseOrder order;
    order.lines = orderLines(lines_->lines());
    order.header = orderHeader(entry, kind, recordNumber_, order.lines);
    order.freeGoods = freeGoods_->goods();
    // The stamp from the last load or save goes with the order; it is replaced only after a
    // successful save.
    order.saveStamp = saveStamp_;

    SavedOrder saved;
    try {
        // The busy cursor lasts only as long as the try block, so it is gone before any message
        // appears.
        const ui::BusyCursor busy;
        saved = saveOrderEntry(session::SQLConnection(), kind, order, {recordNumber_, oldPONumber_},
                               session::current().gCurrentUser->EmployeeCode());
        saveStamp_ = saved.saveStamp;
    } catch (const inv::Error& error) {
        // Everything entered stays in the window, to be saved again.
        ui::showMessage(QStringLiteral("Data not saved. Please contact EDP Personell.\n\n") + error.description(),
                        ui::Icon::Information, ui::Buttons::Ok, kMessageTitle, this);
        return false;
    }
    // Printing follows the committed save: a printing failure leaves the order saved.
    if (ui::askYesNo(QStringLiteral("Do you want to print Purchase Order?"), kMessageTitle, this)) {
        try {
            // Printing uses the saved record number and the first part of the new stamp. A false
            // result means the order was not found to print.
            if (!printPurchaseOrder({saved.RecordNumber, saved.saveStamp.first}, chkShort->isChecked(),
                                    Viewer::Modal))
                shell::refuseAsDeleted(QStringLiteral("purchase order"), this);
        } catch (const inv::Error& error) {
            ui::showMessage(QStringLiteral("P.O. # %1 is saved, but it could not be printed:\n\n%2\n\n"
                                           "Print it from the Purchase Order list.")
                                .arg(saved.PONumber, error.description()),
                            ui::Icon::Warning, ui::Buttons::Ok, kMessageTitle, this);
        }
    }
    return true;
}

}  // namespace purchase_orders
