// The return window's line: the item, its figures on the invoice, the quantity and cost boxes,
// OK, and the grid of lines with Add and Delete.

#include "business/clsItem.h"
#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/frmInvoiceList.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/entry/ConfirmFindings.h"
#include "shell/entry/FigureFormats.h"
#include "shell/entry/LineRefusals.h"
#include "shell/grid/Barcode.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/ReturnLineFigures.h"
#include "stock_movements/ReturnLinesModel.h"
#include "stock_movements/frmReturnToSupplier.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

namespace stock_movements {

namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

bool frmReturnToSupplier::checkItemCode() {
    bool accepted = true;
    const QString typed = txtProdCode->text().trimmed();
    if (!typed.isEmpty() || shell::gForceLookup) {
        // A failure keeps the focus in the box; the user tries again.
        try {
            txtProdCode->setText(shell::GetItemIDByBarcode(typed));
            accepted = findItem(shell::gForceLookup ? QString() : txtProdCode->text(), false);
        } catch (const inv::Error&) {
            accepted = false;
        }
    } else {
        txtProdName->clear();
    }
    shell::gForceLookup = false;
    return accepted;
}

// Looks the item up at the location and shows it. A typed item that replaces another takes its
// unit cost from the invoice; its lot and expiry, which belonged to the other item, go.
bool frmReturnToSupplier::findItem(const QString& code, bool picked) {
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    if (!item.SearchItem(code, cboLocation->text(), locationID()))
        return false;
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    const bool changed = item.ItemID() != entryItem_;
    showItem(item, *master);
    if (!picked)
        txtListCost->setText(shell::numberText(master->ListCost()));
    showFigures();
    if (!picked && changed) {
        txtUnitCost->setText(figures_.received > inv::Decimal()
                                 ? unitCostText(shell::numberText(figures_.netCost))
                                 : QString());
        txtLotNumber->clear();
        markExpiry(true, false);
        ComputeLineTotal();
    }
    return true;
}

void frmReturnToSupplier::showItem(business::clsItem& item, business::clsItemMaster& master) {
    entryItem_ = item.ItemID();
    txtProdCode->setText(item.ItemID());
    txtProdName->setText(master.ItemName().trimmed() + QLatin1Char(' ') + master.ItemDesc());
    txtPacking->setText(QString::number(master.Packing()));
    txtOnHand->setText(shell::numberText(item.OnHand()));
    txtAverageCost->setText(shell::formatNumber(master.AverageCost(), shell::kUnitCostPattern));
}

// "Received" and "Returned" of the item on the invoice. "Returned" takes in the document's own
// other lines of the item: for an ordinary return they claim part of what is left, for a
// correction entry they have given part of it back already.
void frmReturnToSupplier::showFigures() {
    if (entryItem_.isEmpty()) {
        figures_ = {};
        lblReceived->clear();
        lblStockQty->clear();
        return;
    }
    figures_ = returnFigures(session::SQLConnection(),
                             {txtSupplierCode->text(), locationID(), txtInvNum->text(), entryItem_},
                             recordNumber_, correctionMode_);
    const inv::Decimal others = lines_->otherLinesQuantity(currentRow(), entryItem_);
    figures_.returned = correctionMode_ ? figures_.returned - others : figures_.returned + others;
    lblReceived->setText(shell::numberText(figures_.received));
    lblStockQty->setText(shell::numberText(figures_.returned));
}

// The quantity rule: no more than is left of the invoice's item. A correction entry is held to
// what was returned when its line is committed.
bool frmReturnToSupplier::checkQuantity() {
    const QString text = txtWithdraw->text();
    if (shell::isNumeric(text)) {
        if (!correctionMode_) {
            showFigures();
            if (shell::numberValue(text).roundedHalfAwayFromZero(0) > figures_.received - figures_.returned) {
                ui::showMessage(kOverReturn, ui::Icon::Information, ui::Buttons::Ok, shell::kMessageTitle, this);
                return false;
            }
        }
        txtWithdraw->setText(wholeQuantityText(text));
        ComputeLineTotal();
        return true;
    }
    if (text.trimmed().isEmpty())
        return true;
    ui::showMessage(shell::kInvalidEntry, ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

bool frmReturnToSupplier::checkUnitCost() {
    const QString text = txtUnitCost->text();
    if (shell::isNumeric(text)) {
        txtUnitCost->setText(unitCostText(text));
        ComputeLineTotal();
        return true;
    }
    if (text.trimmed().isEmpty())
        return true;
    ui::showMessage(shell::kInvalidEntry, ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

void frmReturnToSupplier::ComputeLineTotal() {
    txtTotalCost->setText(lineTotalText(lineTotal(txtUnitCost->text(), txtWithdraw->text())));
}

ReturnEntry frmReturnToSupplier::readEntry() const {
    return {.itemID = txtProdCode->text(),
            .description = txtProdName->text(),
            .unitCost = txtUnitCost->text(),
            .quantity = txtWithdraw->text(),
            .expiry = txtExpiration->date(),
            .lotNumber = txtLotNumber->text()};
}

void frmReturnToSupplier::focusField(ReturnField field) {
    switch (field) {
    case ReturnField::ItemCode: txtProdCode->setFocus(); break;
    case ReturnField::Quantity: txtWithdraw->setFocus(); break;
    case ReturnField::UnitCost: txtUnitCost->setFocus(); break;
    }
}

void frmReturnToSupplier::commitLine() {
    if (!shell::LeaveBoxFor(*cmdOK))
        return;
    const ReturnEntry entry = readEntry();
    const int row = currentRow() < 0 ? lines_->newLineRow() : currentRow();
    // What may be returned is read afresh: another workstation may have returned part meanwhile.
    showFigures();
    const ReturnCheckInput input{
        .entry = entry, .row = row, .newLine = newLine_, .correction = correctionMode_, .figures = figures_};
    if (!shell::confirmFindings(returnLineFindings(input, *lines_), [this](ReturnField field) { focusField(field); },
                                this))
        return;
    const bool added = lines_->isNewLineRow(row);
    lines_->commitLine(row, committedReturnLine(entry));
    if (added) {
        setCurrentRow(lines_->newLineRow());
        if (txtProdCode->isEnabled() && txtProdCode->isVisible())
            txtProdCode->setFocus();
        newLine_ = true;
    } else {
        grdDetails->setFocus();
    }
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCount();
}

// The current row in the entry boxes, and its item as it stands at the location now.
void frmReturnToSupplier::ShowGridLine() {
    const int row = currentRow();
    if (row < 0)
        return;
    const ReturnLine& line = lines_->line(row);
    const bool entered = !line.isEmpty();
    txtProdCode->setText(line.itemID);
    txtProdName->setText(line.description);
    txtWithdraw->setText(entered ? shell::numberText(line.quantity) : QString());
    txtUnitCost->setText(entered ? shell::numberText(line.netCost) : QString());
    txtTotalCost->setText(entered ? lineTotalText(line.total) : QString());
    txtLotNumber->setText(line.lotNumber);
    txtExpiration->setDate(line.expiry.isValid() ? line.expiry : QDate::currentDate());
    LoadItemInfo();
    ShowLineCount();
}

void frmReturnToSupplier::LoadItemInfo() {
    const ui::BusyCursor busy;
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    const QString code = txtProdCode->text().trimmed();
    if (!code.isEmpty() && item.LoadItem(code, locationID())) {
        const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
        showItem(item, *master);
        txtListCost->setText(shell::numberText(master->ListCost()));
    } else {
        clearItem();
    }
    showFigures();
}

void frmReturnToSupplier::clearItem() {
    entryItem_.clear();
    for (QLineEdit* box : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnHand, txtAverageCost,
                           txtUnitCost, txtLotNumber})
        box->clear();
}

void frmReturnToSupplier::addLine() {
    setCurrentRow(lines_->newLineRow());
    newLine_ = true;
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

void frmReturnToSupplier::deleteLine() {
    const int row = currentRow();
    if (row < 0 || lines_->isNewLineRow(row))
        return;
    {
        const QScopedValueRollback<bool> quiet(movingQuietly_, true);
        lines_->removeLine(row);
    }
    grdDetails->setFocus();
    setCurrentRow(qMin(row, lines_->newLineRow()));
    ComputeGrandTotal();
    ShowLineCount();
}

void frmReturnToSupplier::gridEntered() { newLine_ = currentRow() < 0 || lines_->line(currentRow()).isEmpty(); }

void frmReturnToSupplier::ComputeGrandTotal() { txtTotalCounter->setText(grandTotalText(lines_->grandTotal())); }

void frmReturnToSupplier::ShowLineCount() {
    txtLineCounter->setText(lineCounterText(currentRow() + 1, lines_->rowCount()));
}

int frmReturnToSupplier::currentRow() const {
    const QModelIndex current = grdDetails->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Moves to a row and shows it, as the user's move does.
void frmReturnToSupplier::setCurrentRow(int row) {
    {
        const QScopedValueRollback<bool> quiet(movingQuietly_, true);
        grdDetails->setCurrentIndex(lines_->index(row, 0));
    }
    gridEntered();
    ShowGridLine();
}

// A line of the invoice (or, in a correction entry, of the earlier return) with its cost, lot
// and expiry. Until an invoice or earlier return is chosen there is nothing to pick from.
void frmReturnToSupplier::pickItem() {
    const bool fromReturn = pickKind_ == QLatin1String("RS");
    const QString document = (fromReturn ? txtDocNum : txtInvNum)->text().trimmed();
    if (document.isEmpty()) {
        ui::showMessage(QStringLiteral("Please pick the invoice first."), ui::Icon::Information,
                        ui::Buttons::Ok, shell::kMessageTitle, this);
        cmdInvoice->setFocus();
        return;
    }
    invoicePicker_->setOpenOnItem(txtProdCode->text());
    const receiving::frmInvoiceList& picker = showInvoicePicker(document, fromReturn ? QStringLiteral("RS") : QStringLiteral("PU"));
    if (picker.ItemID().isEmpty())
        return;
    txtProdCode->setText(picker.ItemID());
    try {
        if (findItem(txtProdCode->text(), true))
            txtListCost->setText(shell::numberText(picker.NetCost()));
    } catch (const inv::Error&) {
        // As when the code is typed: the line shows what it could.
    }
    txtUnitCost->setText(shell::numberText(picker.NetCost()));
    txtLotNumber->setText(picker.LotNumber());
    const QDate expiry = QDate::fromString(picker.ExpirationDate().trimmed(), kDateFormat);
    markExpiry(!expiry.isValid(), !expiry.isValid());
    if (expiry.isValid()) {
        txtExpiration->setDate(expiry);
    } else {
        ui::showMessage(QStringLiteral("No expiration date was recorded.  Please supply the correct expiration date."),
                        ui::Icon::Information, ui::Buttons::Ok, shell::kMessageTitle, this);
        txtExpiration->setDate(QDate::currentDate());
    }
    ComputeLineTotal();
    txtWithdraw->setFocus();
}

// A picked line's expiry is the invoice's; one without it is asked for, its caption in red. A
// typed item's expiry is the user's.
void frmReturnToSupplier::markExpiry(bool editable, bool missing) {
    txtExpiration->setEnabled(editable);
    QPalette palette = Label1[19]->palette();
    palette.setColor(QPalette::WindowText, missing ? QColor(255, 0, 0) : palette.color(QPalette::ButtonText));
    Label1[19]->setPalette(palette);
}

}  // namespace stock_movements
