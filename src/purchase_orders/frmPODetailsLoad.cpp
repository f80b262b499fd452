// The entry window's start-up and its header: lists, the stored order's header, the free goods,
// the kind of purchase, location, requisitioner, supplier, Manual/Automatic, the typed PO number
// and the header discount.
#include "purchase_orders/frmPODetails.h"

#include "database/procedures/BusinessProcedures.h"
#include "database/documents/DocumentHeader.h"
#include "business/clsSupplier.h"
#include "database/procedures/PickListEntry.h"
#include "platform/core/Error.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/FreeGoodsGrid.h"
#include "purchase_orders/OrderEntryChecks.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLinesModel.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/DocumentRegister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace purchase_orders {

namespace {

// Runs the entry window's start-up and its header. Load fills the lists and lays out the grid; for
// a stored order it also reads the header (loadHeader), the lines (through Generate) and the free
// goods, and only then opens the controls. connectControls wires every control to its handler
// through handle, which reports a failure and keeps the window going. The loading_ flag marks
// start-up, so that handlers run during it, such as the requisitioner lookup, can tell. The header
// handlers check the location, requisitioner, supplier, PO number and discount as the user leaves
// or clicks them.
void showInformation(const QString& text, QWidget* parent, const QString& caption = shell::kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

}  // namespace

// Every handler wired in connectControls runs through here, so an error is reported by
// RunReportingErrors instead of leaving the event loop.
void frmPODetails::handle(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

void frmPODetails::connectControls() {
    // on() wraps a member handler in handle(); Close below is wired straight to reject, without
    // it.
    const auto on = [this](auto* sender, auto signal, void (frmPODetails::*handler)()) {
        connect(sender, signal, this, [this, handler] { handle([this, handler] { (this->*handler)(); }); });
    };
    on(cboPOType, &QComboBox::activated, &frmPODetails::cboPOType_Click);
    on(cmdReq, &QPushButton::clicked, &frmPODetails::cmdReq_Click);
    on(cmdSearch, &QPushButton::clicked, &frmPODetails::cmdSearch_Click);
    on(optManualPO[0], &QRadioButton::clicked, &frmPODetails::optManualPO_Click);
    on(optManualPO[1], &QRadioButton::clicked, &frmPODetails::optManualPO_Click);
    on(meDiscount, &QLineEdit::textChanged, &frmPODetails::meDiscount_Change);
    on(cmdGenerate, &QPushButton::clicked, &frmPODetails::cmdGenerate_Click);
    on(cmdAdd, &QPushButton::clicked, &frmPODetails::cmdAdd_Click);
    on(cmdDelete, &QPushButton::clicked, &frmPODetails::cmdDelete_Click);
    on(chkHide, &QCheckBox::clicked, &frmPODetails::chkHide_Click);
    on(cmdProcess, &QPushButton::clicked, &frmPODetails::cmdProcess_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPODetails::reject);

    on(geList, &shell::CellPad::CellLookup, &frmPODetails::geList_CellLookup);
    on(geList, &shell::CellPad::EditChange, &frmPODetails::geList_EditChange);
    on(geList, &shell::CellPad::CellClick, &frmPODetails::geList_CellClick);
    on(geList, &shell::CellPad::CellDblClick, &frmPODetails::geList_CellDblClick);
    on(geList, &shell::CellPad::RowColChange, &frmPODetails::geList_RowColChange);
    // Leaving the grid settles the current cell just as CellValidate does; the bool that
    // CellValidate passes is left untouched.
    on(geList, &shell::CellPad::LostFocus, &frmPODetails::geList_CellValidate);
    connect(geList, &shell::CellPad::StepUp, this, [this] { handle([this] { geList_Step(true); }); });
    connect(geList, &shell::CellPad::StepDown, this, [this] { handle([this] { geList_Step(false); }); });
    connect(geList, &shell::CellPad::CellValidate, this, [this](bool&) { handle([this] { geList_CellValidate(); }); });
    // The key is captured by reference, so the handler works on the grid's own int.
    connect(geList, &shell::CellPad::CellKeyPress, this,
            [this](int& keyAscii) { handle([&] { geList_CellKeyPress(keyAscii); }); });
    connect(geList, &shell::CellPad::CellKeyUp, this,
            [this](int& keyCode, Qt::KeyboardModifiers) { handle([&] { geList_CellKeyUp(keyCode); }); });

    // An error in the location check counts as a failure, because ok stays false.
    cboLocation->setValidation([this] {
        bool ok = false;
        handle([&] { ok = cboLocation_Validate(); });
        return ok;
    });
    shell::ValidateOnLeave(*txtPONumber, [this] {
        bool ok = false;
        handle([&] { ok = txtPONumber_Validate(); });
        return ok;
    });
    // The discount check runs without handle(): it only reads the box and may show a message.
    shell::ValidateOnLeave(*meDiscount, [this] { return meDiscount_Validate(); });
    shell::SkipValidationFor(*cmdClose);
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        handle([this] {
            if (supplierChange_)
                supplierChange_();
        });
    });
    // The footer holds what its column holds.
    connect(txtFooter, &QPlainTextEdit::textChanged, this, [this] {
        // Over-long text, typed or pasted, is cut to kFooterLength with signals blocked, so the
        // cut does not run this handler again; the cursor then goes to the end.
        if (txtFooter->toPlainText().size() > kFooterLength) {
            const QSignalBlocker blocker(txtFooter);
            txtFooter->setPlainText(txtFooter->toPlainText().left(kFooterLength));
            txtFooter->moveCursor(QTextCursor::End);
        }
    });
    // The supplier and requisitioner boxes open their pickers by key. The five boxes that follow
    // keep Enter and pass their events to this window's eventFilter.
    shell::PickOnKey(*txtSupplierCode, *cmdSearch);
    shell::PickOnKey(*txtReq, *cmdReq);
    for (QWidget* box : std::initializer_list<QWidget*>{txtReq, txtSupplierCode, dpPO, dpRIV, dpCancel}) {
        ui::EnterAsTab::keepEnter(box);
        box->installEventFilter(this);
    }
    meDiscount->installEventFilter(this);
}

bool frmPODetails::Load() {
    // loaded turns true only at the end, so any early return or error inside handle leaves it
    // false.
    bool loaded = false;
    handle([&] {
        // loading_ stays true throughout and is restored on every exit; it is also cleared by hand
        // before the controls open.
        QScopedValueRollback<bool> loading(loading_, true);
        lblOrderTotal->setText(QStringLiteral("Gross: ") + totalText(inv::Decimal()));
        lblNet->clear();
        isEP_ = false;
        manualPO_ = false;
        // The server date is fetched only when the session has none yet; it supplies today for the
        // date boxes.
        if (!session::current().gServerDate.isValid())
            shell::GetServerDate();

        shell::LoadLocation(*cboLocation, false, true, false, false, true);
        shell::LoadTerms(*cboTerms);
        shell::LoadCurrency(*cboCurrency);
        LoadProcurement();
        // The lists are filled before the header, because loadHeader picks the terms, currency and
        // procurement entries from them by key.
        InitializeGrid();
        cboPOType->clear();
        cboPOType->addItems({QStringLiteral("Regular Stock"), QStringLiteral("Emergency Purchase")});
        cboPOType->setCurrentIndex(0);
        // Regular Stock is the default; the click sets isEP_ and Change Supplier to match it.
        cboPOType_Click();

        const QDate today = session::current().gServerDate.date();
        for (QDateEdit* picker : {dpRIV, dpPO}) {
            // The PO and RIV dates cannot lie after the server's today.
            picker->setMaximumDate(today);
            picker->setDate(today);
        }
        dpCancel->setDate(today);

        const bool editable = isEditable();
        fraList->setEnabled(false);
        cmdProcess->setEnabled(false);
        cmdGenerate->setEnabled(false);
        // Add Item stays off for a new order, and for any order that is not unprocessed, until
        // start-up ends.
        if (recordNumber_ < 1 || orderStatus_ != QLatin1String("U"))
            cmdAdd->setEnabled(false);

        if (recordNumber_ < 1) {
            // A new order's PO number is typed only when the session has PO numbers entered by
            // hand; otherwise the box reads New and is read-only.
            txtPONumber->setReadOnly(!session::current().gIsPOEntered);
            txtPONumber->setText(session::current().gIsPOEntered ? QString() : QStringLiteral("New"));
        } else {
            // A stored order keeps its location, requisition, requisitioner and number.
            for (QWidget* fixed : {static_cast<QWidget*>(cboLocation), static_cast<QWidget*>(txtRIV),
                                   static_cast<QWidget*>(txtReq), static_cast<QWidget*>(cmdReq),
                                   static_cast<QWidget*>(txtPONumber)})
                fixed->setEnabled(false);
            chkHide->hide();
            fraFooter->setEnabled(editable);
            if (!loadHeader())
                return;
            // Generate runs at once for a stored order, so its lines come in without a click.
            cmdGenerate_Click();
            // The stored header discount over the loaded lines.
            meDiscount_Change();
        }

        // A new order starts without free goods; a re-order takes over the old order's.
        freeGoods_->setUp(editable);
        if (recordNumber_ != 0) {
            freeGoods_->load(session::SQLConnection(), recordNumber_);
            // What was read is the order named only while that order is still on file.
            if (!database::documentOnFile(session::SQLConnection(), QStringLiteral("tbInvPOHeader"), document_)) {
                shell::refuseAsDeleted(QStringLiteral("purchase order"), this);
                return;
            }
        }

        // The list, Add Item, Save Entries and Delete open only here, after every early return has
        // been passed.
        loading_ = false;
        fraList->setEnabled(true);
        cmdAdd->setEnabled(isEditable());
        cmdProcess->setEnabled(editable);
        cmdDelete->setEnabled(orderStatus_ == QLatin1String("U"));
        showSupplierChange(true);
        // For a stored order this returns at once; for a new order it applies the Manual/Automatic
        // choice.
        optManualPO_Click();
        loaded = true;
    });
    return loaded;
}

// True for unprocessed orders, and for any re-order whatever its status.
bool frmPODetails::isEditable() const { return orderStatus_ == QLatin1String("U") || rePO_; }


void frmPODetails::LoadProcurement() {
    const db::Recordset rows = session::SQLConnection().open(
        QStringLiteral("SELECT Procurement, ProcurementID FROM tbInvProcurement ORDER BY Procurement"));
    // An empty table leaves the list as it was.
    if (rows.isEmpty())
        return;
    cmbProcurement->clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        cmbProcurement->addItem(database::pickListEntry(rows.valueAt(row, 0).toString(),
                                                        QString::number(rows.valueAt(row, 1).toLongLong()), 200));
    cmbProcurement->setCurrentIndex(-1);
}

bool frmPODetails::loadHeader() {
    // The stamp is taken before the header is read.
    saveStamp_ = database::saveStamp(session::SQLConnection(), QStringLiteral("tbInvPOHeader"), recordNumber_);
    const db::Recordset header = database::sp_Inv_SearchPOHeader(session::SQLConnection(), recordNumber_, QString(),
                                                                 QString());
    if (header.isEmpty()) {
        // Never saved over with the window's defaults: the order is gone.
        shell::refuseAsDeleted(QStringLiteral("purchase order"), this);
        return false;
    }
    // A stored order's Manual/Automatic choice and kind of purchase are fixed, and the kind comes
    // from the EP flag.
    fraManual->setEnabled(false);
    isEP_ = header.flag(QStringLiteral("EP"));
    cboPOType->setCurrentIndex(isEP_ ? 1 : 0);
    cboPOType->setEnabled(false);
    cboLocation->setTag(header.text(QStringLiteral("LocationID")));
    cboLocation->setText(header.text(QStringLiteral("Location")));
    // A re-order gets a new number, so its box shows New.
    txtPONumber->setText(rePO_ ? QStringLiteral("New") : header.text(QStringLiteral("PO #")));
    txtRIV->setText(header.text(QStringLiteral("RIV #")));
    // An order without a RIV number counts as manual.
    manualPO_ = txtRIV->text().isEmpty();
    optManualPO[manualPO_ ? 0 : 1]->setChecked(true);
    txtSupplierCode->setText(header.text(QStringLiteral("SupplierID")));
    lblSupplierName->setText(header.text(QStringLiteral("SupplierName")));
    txtReq->setText(header.text(QStringLiteral("Requisitioner")));
    // Looks the requisitioner up to fill in the name; loading_ is true here, so an empty box is
    // skipped.
    cmdReq_Click();
    txtRemarks->setText(header.text(QStringLiteral("Remarks")));
    const qint64 terms = header.integer(QStringLiteral("TermsID"));
    // Terms are matched by key. With no match the box keeps what it showed, and when several
    // entries match, the last one wins.
    for (int row = 0; row < cboTerms->count(); ++row)
        if (database::pickListKey(cboTerms->entry(row)).toLongLong() == terms)
            cboTerms->setText(cboTerms->entry(row));
    const auto date = [&](const char* column) { return header.date(QLatin1String(column)); };
    dpCancel->setDate(date("CancelDate"));
    dpRIV->setDate(date("RIV Date"));
    dpPO->setDate(date("PO Date"));
    txtFooter->setPlainText(header.text(QStringLiteral("Footer")));
    txtInvoice->setText(header.text(QStringLiteral("InvoiceNumber")));
    selectEntryWithKey(*cmbProcurement, int(header.integer(QStringLiteral("ProcurementID"))));
    selectEntryWithKey(*cboCurrency, int(header.integer(QStringLiteral("CurrencyID"))));
    // The flags and the header discount are shown, so that saving the order keeps them.
    chkVAT->setChecked(header.flag(QStringLiteral("VAT")));
    chkAccredited->setChecked(header.flag(QStringLiteral("Accredited")));
    chkDelivered->setChecked(header.flag(QStringLiteral("Delivered")));
    // The discount is shown as a whole number, and zero as an empty box.
    const qint64 discount = wholeNumber(header.text(QStringLiteral("Discount")));
    meDiscount->setText(discount != 0 ? QString::number(discount) : QString());
    return true;
}

void frmPODetails::selectEntryWithKey(QComboBox& list, int key) {
    // A key of zero or less selects nothing. Otherwise the first entry with the key wins, and with
    // no match the list keeps its choice.
    if (key <= 0)
        return;
    for (int row = 0; row < list.count(); ++row)
        if (database::pickListKey(list.itemText(row)).toInt() == key) {
            list.setCurrentIndex(row);
            return;
        }
}

inv::Decimal frmPODetails::TotalFree() const { return freeGoods_->total(); }

void frmPODetails::cboPOType_Click() {
    // Index 1 is Emergency Purchase: it holds Change Supplier back, while Regular Stock shows the
    // button as the user's rights allow.
    isEP_ = cboPOType->currentIndex() == 1;
    if (isEP_)
        cmdChange->setEnabled(false);
    else
        showSupplierChange(true);
    txtSupplierCode->setReadOnly(false);
}

void frmPODetails::showSupplierChange(bool enabled) {
    // The button also needs a supplierChange handed in, and enabled counts only when the button is
    // shown.
    const bool allowed = shell::gMenuRights.isMaster && bool(supplierChange_);
    cmdChange->setVisible(allowed);
    cmdChange->setEnabled(allowed && enabled);
}

bool frmPODetails::cboLocation_Validate() { return shell::CheckLocationList(*cboLocation, true); }

void frmPODetails::cmdReq_Click() {
    // During start-up an empty requisitioner is not looked up.
    if (loading_ && txtReq->text().isEmpty())
        return;
    if (shell::ResolveRequisitioner(*txtReq, *lblReq, loading_) == shell::EmployeeCodeResult::Picked)
        txtRemarks->setFocus();
}

// The pick lists the suppliers, open on the one the box holds; Enter in the box takes the code
// typed at once when it names one.
void frmPODetails::cmdSearch_Click() { searchSupplier(QString()); }

// An order made from requisitions takes a supplier with requisitions; one typed in by hand, and
// every order at a site that orders from any supplier, the plain supplier lookup.
void frmPODetails::searchSupplier(const QString& search) {
    // gForceLookup is true only for this search and is reset on return.
    QScopedValueRollback<bool> forced(shell::gForceLookup, true);
    if (!manualPO_ && !session::current().gSiteRules.ordersFromAnySupplier()) {
        SearchSupplierWithRequisition();
        return;
    }
    // The plain lookup is refused while the first line comes from a requisition, and the typed
    // supplier code is cleared.
    if (!lines_->line(0).rivNumber.isEmpty()) {
        showInformation(QStringLiteral("Please select requested items for emergency purchase."), this, QString());
        txtSupplierCode->clear();
        cmdAdd->setFocus();
        return;
    }
    business::clsSupplier supplier;
    supplier.setActiveConnection(&session::SQLConnection());
    if (supplier.SearchSupplier(search, txtSupplierCode->text())) {
        txtSupplierCode->setText(supplier.SupplierID());
        lblSupplierName->setText(supplier.SupplierName());
        cmdAdd->setFocus();
    }
}

void frmPODetails::optManualPO_Click() {
    // A stored order keeps the choice that loadHeader made.
    if (recordNumber_ > 0)
        return;
    // Manual opens the Code column for typing and closes the RIV boxes; Automatic does the
    // reverse.
    manualPO_ = optManualPO[0]->isChecked();
    txtRIV->setEnabled(!manualPO_);
    dpRIV->setEnabled(!manualPO_);
    geList->LockColumn(line::Code, !manualPO_);
    geList->ColumnStyle(line::Code, shell::CellPad::CellStyle::Lookup);
    cmdAdd->setEnabled(isEditable());
}

bool frmPODetails::txtPONumber_Validate() {
    // The number passes when poNumberUsed finds it free for this record; otherwise leaving the box
    // is refused.
    if (!poNumberUsed(session::SQLConnection(), txtPONumber->text(), recordNumber_))
        return true;
    showInformation(QStringLiteral("P.O. # is already used."), this);
    return false;
}

void frmPODetails::meDiscount_Change() {
    // When headerDiscountNet gives no net, the label is cleared.
    const std::optional<QString> net = headerDiscountNet(TotalForColumn(), meDiscount->text());
    lblNet->setText(net.value_or(QString()));
}

bool frmPODetails::meDiscount_Validate() {
    const QString text = meDiscount->text();
    // Empty or numeric text passes; anything else is refused with the invalid-entry message.
    if (text.isEmpty() || shell::isNumeric(text))
        return true;
    ui::showMessage(shell::kInvalidEntry, ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

}  // namespace purchase_orders
