// The return window's line: the item, its figures on the invoice, the quantity and cost boxes,
// OK, and the grid of lines with Add and Delete.

#include "business/clsItem.h"
#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/frmInvoiceList.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/GridHelpers.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/ReturnLineFigures.h"
#include "stock_movements/frmReturnToSupplier.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace stock_movements {

namespace {

constexpr int kColumns = 7;
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
const QString kOverReturn = QStringLiteral("Quantity returned should not be greater than the quantity purchased.");

QString averageCostText(double cost) {
    return shell::formatNumber(inv::Decimal::fromDouble(cost), u"########0.0000");
}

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
    item.setActiveConnection(&shell::SQLConnection());
    if (!item.SearchItem(code, cboLocation->text(), locationID()))
        return false;
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    const bool changed = item.ItemID() != entryItem_;
    showItem(item, *master);
    if (!picked)
        txtListCost->setText(shell::numberText(inv::Decimal::fromDouble(master->ListCost())));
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
    txtOnHand->setText(shell::numberText(inv::Decimal::fromDouble(item.OnHand())));
    txtAverageCost->setText(averageCostText(master.AverageCost()));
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
    figures_ = returnFigures(shell::SQLConnection(),
                             {txtSupplierCode->text(), locationID(), txtInvNum->text(), entryItem_},
                             recordNumber_, correctionMode_);
    const inv::Decimal others = otherLinesQuantity(entryItem_);
    figures_.returned = correctionMode_ ? figures_.returned - others : figures_.returned + others;
    lblReceived->setText(shell::numberText(figures_.received));
    lblStockQty->setText(shell::numberText(figures_.returned));
}

inv::Decimal frmReturnToSupplier::otherLinesQuantity(const QString& itemID) const {
    inv::Decimal quantity;
    const int current = currentRow();
    for (int row = 0; row < grdDetails->rowCount(); ++row)
        if (row != current && cell(row, 0).trimmed() == itemID)
            quantity += shell::numberValue(cell(row, 3));
    return quantity;
}

// The quantity rule: no more than is left of the invoice's item. A correction entry is held to
// what was returned when its line is committed.
bool frmReturnToSupplier::checkQuantity() {
    const QString text = txtWithdraw->text();
    if (shell::isNumeric(text)) {
        if (!correctionMode_) {
            showFigures();
            if (shell::numberValue(text).roundedHalfAwayFromZero(0) > figures_.received - figures_.returned) {
                ui::showMessage(kOverReturn, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
                return false;
            }
        }
        txtWithdraw->setText(wholeQuantityText(text));
        ComputeLineTotal();
        return true;
    }
    if (text.trimmed().isEmpty())
        return true;
    ui::showMessage(QStringLiteral("Invalid entry..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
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
    ui::showMessage(QStringLiteral("Invalid entry..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

void frmReturnToSupplier::ComputeLineTotal() {
    txtTotalCost->setText(lineTotalText(lineTotal(txtUnitCost->text(), txtWithdraw->text())));
}

void frmReturnToSupplier::refuseLine(const QString& message, const QString& caption, QWidget* focus) {
    ui::showMessage(message, ui::Icon::Information, ui::Buttons::Ok, caption, this);
    focus->setFocus();
}

void frmReturnToSupplier::commitLine() {
    if (!shell::LeaveBoxFor(*cmdOK))
        return;
    const QString code = txtProdCode->text().trimmed();
    const QString lot = txtLotNumber->text().trimmed();
    const QString quantityText = txtWithdraw->text();
    const QString costText = txtUnitCost->text();
    const QString message = QStringLiteral("MESSAGE");
    const QString hey = QStringLiteral("HEY!");
    if (newLine_ && shell::FindGridRow(*grdDetails, code, 1, 0, lot, 6)) {
        refuseLine(lot.isEmpty() ? QStringLiteral("Item is already entered.  Please select another item!")
                                 : QStringLiteral("Item with LOT # %1 is already entered.  Please select "
                                                  "another item!")
                                       .arg(lot),
                   message, txtProdCode);
        return;
    }
    if (!shell::isNumeric(quantityText)) {
        refuseLine(QStringLiteral("Invalid quantity received..."), message, txtWithdraw);
        return;
    }
    const inv::Decimal quantity = shell::numberValue(quantityText);
    if (quantity.isZero()) {
        refuseLine(QStringLiteral("Please enter a value for Quantity."), message, txtWithdraw);
        return;
    }
    if (code.isEmpty()) {
        refuseLine(QStringLiteral("Invalid product code..."), message, txtProdCode);
        return;
    }
    if (!shell::isNumeric(costText)) {
        refuseLine(QStringLiteral("Invalid unit cost..."), message, txtUnitCost);
        return;
    }
    if (shell::numberValue(costText) < inv::Decimal()) {
        refuseLine(QStringLiteral("Invalid list cost..."), message, txtUnitCost);
        return;
    }
    if (quantity < inv::Decimal()) {
        refuseLine(QStringLiteral("Quantity must not be lesser than zero."), hey, txtWithdraw);
        return;
    }
    showFigures();
    if (correctionMode_ && quantity > figures_.returned) {
        refuseLine(QStringLiteral("Correction exceeds actual returned quantity!"), hey, txtWithdraw);
        return;
    }
    if (!correctionMode_ && quantity > figures_.received - figures_.returned) {
        refuseLine(kOverReturn, message, txtWithdraw);
        return;
    }

    const int row = currentRow() < 0 ? lastRow() : currentRow();
    const QStringList texts = {txtProdCode->text(),  txtProdName->text(),
                               costText,             quantityText,
                               txtTotalCost->text(), txtExpiration->date().toString(kDateFormat),
                               txtLotNumber->text()};
    for (int column = 0; column < kColumns; ++column)
        setCell(row, column, texts[column]);
    if (row == lastRow()) {
        appendEmptyRow();
        setCurrentRow(lastRow());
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
    txtProdCode->setText(cell(row, 0));
    txtProdName->setText(cell(row, 1));
    txtWithdraw->setText(cell(row, 3));
    txtUnitCost->setText(cell(row, 2));
    txtTotalCost->setText(cell(row, 4));
    txtLotNumber->setText(cell(row, 6));
    const QDate expiry = QDate::fromString(cell(row, 5).trimmed(), kDateFormat);
    txtExpiration->setDate(expiry.isValid() ? expiry : QDate::currentDate());
    LoadItemInfo();
    ShowLineCount();
}

void frmReturnToSupplier::LoadItemInfo() {
    const ui::BusyCursor busy;
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    const QString code = txtProdCode->text().trimmed();
    if (!code.isEmpty() && item.LoadItem(code, locationID())) {
        const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
        showItem(item, *master);
        txtListCost->setText(shell::numberText(inv::Decimal::fromDouble(master->ListCost())));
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
    setCurrentRow(lastRow());
    newLine_ = true;
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

void frmReturnToSupplier::deleteLine() {
    const int row = currentRow();
    if (row < 0 || row == lastRow())
        return;
    {
        const QSignalBlocker quiet(grdDetails);
        grdDetails->removeRow(row);
    }
    grdDetails->setFocus();
    setCurrentRow(qMin(row, lastRow()));
    ComputeGrandTotal();
    ShowLineCount();
}

void frmReturnToSupplier::gridEntered() { newLine_ = cell(currentRow(), 0).trimmed().isEmpty(); }

void frmReturnToSupplier::ComputeGrandTotal() {
    QStringList totals;
    for (int row = 0; row < grdDetails->rowCount(); ++row)
        totals << cell(row, 4);
    txtTotalCounter->setText(grandTotalText(totals));
}

void frmReturnToSupplier::ShowLineCount() {
    txtLineCounter->setText(lineCounterText(currentRow() + 1, grdDetails->rowCount()));
}

int frmReturnToSupplier::currentRow() const { return grdDetails->currentRow(); }

int frmReturnToSupplier::lastRow() const { return grdDetails->rowCount() - 1; }

QString frmReturnToSupplier::cell(int row, int column) const {
    const QTableWidgetItem* item = grdDetails->item(row, column);
    return item ? item->text() : QString();
}

void frmReturnToSupplier::setCell(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    if (column >= 2 && column <= 4)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdDetails->setItem(row, column, item);
}

void frmReturnToSupplier::appendEmptyRow() { grdDetails->insertRow(grdDetails->rowCount()); }

// Moves to a row and shows it, as the user's move does.
void frmReturnToSupplier::setCurrentRow(int row) {
    {
        const QSignalBlocker quiet(grdDetails);
        grdDetails->setCurrentCell(row, 0);
    }
    gridEntered();
    ShowGridLine();
}

void frmReturnToSupplier::fillGrid(const std::vector<ReturnLine>& lines) {
    {
        const QSignalBlocker quiet(grdDetails);
        grdDetails->setRowCount(0);
        for (const ReturnLine& line : lines) {
            const int row = grdDetails->rowCount();
            appendEmptyRow();
            const QStringList texts = {line.itemID,
                                       line.description,
                                       shell::formatNumber(line.netCost, u"#########0.0000"),
                                       shell::numberText(line.quantity),
                                       lineTotalText(line.total),
                                       line.expiry.isValid() ? line.expiry.toString(kDateFormat) : QString(),
                                       line.lotNumber};
            for (int column = 0; column < kColumns; ++column)
                setCell(row, column, texts[column]);
        }
        appendEmptyRow();
    }
    setCurrentRow(0);
}

// A line of the invoice (or, in a correction entry, of the earlier return) with its cost, lot
// and expiry. Until an invoice or earlier return is chosen there is nothing to pick from.
void frmReturnToSupplier::pickItem() {
    const bool fromReturn = pickKind_ == QLatin1String("RS");
    const QString document = (fromReturn ? txtDocNum : txtInvNum)->text().trimmed();
    if (document.isEmpty()) {
        ui::showMessage(QStringLiteral("Please pick the invoice first."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
        cmdInvoice->setFocus();
        return;
    }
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
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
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
