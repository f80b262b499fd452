// The transfer entry window's lines: item code entry at the source's stock and transfer cost,
// the quantity and its flags, OK, Add and Delete, the grid's display steps, and the two picks
// of a correction entry.
#include "stock_movements/frmTransferInOut.h"

#include "database/procedures/StockMovementProcedures.h"
#include "business/clsItem.h"
#include "business/clsLocation.h"
#include "domain/TransferUnitCost.h"
#include "platform/db/Connection.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/GridHelpers.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/frmIssuanceList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace stock_movements {

namespace {

const QString kMessageTitle = QStringLiteral("MESSAGE");

void showInformation(const QString& text, QWidget* parent, const QString& caption = kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

QString itemText(business::clsItem& item) {
    const auto master = item.ItemMaster();
    return master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
}

QString averageCostText(double cost) {
    return shell::formatNumber(inv::Decimal::fromDouble(cost), u"########0.0000");
}

}  // namespace

// The grid.

int frmTransferInOut::currentRow() const {
    const QModelIndex current = grdDetails->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmTransferInOut::setCurrentRow(int row) {
    const QModelIndex index = lines_->index(row, 0);
    grdDetails->setCurrentIndex(index);
    grdDetails->scrollTo(index);
}

void frmTransferInOut::ShowGridLine() {
    const int row = currentRow();
    const TransferLine* line = lines_->line(row);
    txtProdCode->setText(lines_->text(row, TransferLinesModel::Code));
    txtProdName->setText(lines_->text(row, TransferLinesModel::Description));
    txtWithdraw->setText(lines_->text(row, TransferLinesModel::Quantity));
    txtUnitCost->setText(lines_->text(row, TransferLinesModel::UnitCost));
    txtTotalCost->setText(lines_->text(row, TransferLinesModel::TotalCost));
    dtExpDate->setDate(line && line->expiry.isValid() ? line->expiry : QDate::currentDate());
    const bool retail = lines_->text(row, TransferLinesModel::Retail) != QLatin1String("N") && optConsumed[0]->isEnabled();
    optConsumed[retail ? 0 : 1]->setChecked(true);
    chkAdS->setChecked(line && line->ads);
    CheckTranscode(txtProdCode->text(), cboLocation->tag(), cboTargetLocation->tag());
    chkTransfer->setChecked(line && line->convert && !chkTransfer->isHidden());
    LoadItemInfo();
    showPieces();
}

void frmTransferInOut::LoadItemInfo() {
    ui::BusyCursor busy;
    const QString code = txtProdCode->text().trimmed();
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    if (code.isEmpty() || !item.LoadItem(code, cboLocation->tag())) {
        clearItemFacts();
        return;
    }
    txtProdCode->setText(item.ItemID());
    txtProdName->setText(itemText(item));
    txtListCost->setText(shell::numberText(inv::Decimal::fromDouble(item.ItemMaster()->ListCost())));
    txtPacking->setText(QString::number(item.ItemMaster()->Packing()));
    txtOnHand->setText(shell::numberText(inv::Decimal::fromDouble(item.OnHand())));
    txtAverageCost->setText(averageCostText(item.AverageCost()));
    chkAdS->setVisible(item.IsADSStock());
    lblADSStock->setVisible(item.IsADSStock());
    lblADSStock->setText(item.IsADSStock() ? shell::numberText(inv::Decimal::fromDouble(item.ADSStock())) : QString());
}

void frmTransferInOut::clearItemFacts() {
    for (QLineEdit* box : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnHand, txtAverageCost, txtUnitCost})
        box->clear();
    // A box out of sight ticks nothing.
    chkAdS->setChecked(false);
    chkAdS->hide();
    lblADSStock->hide();
}

void frmTransferInOut::CheckTranscode(const QString& ItemID, const QString& LocationID,
                                      const QString& TargetLocationID) {
    const std::optional<database::ConversionItem> conversion =
        ItemID.trimmed().isEmpty()
            ? std::nullopt
            : database::sp_Inv_GetTransCode_WPosting(shell::SQLConnection(), ItemID, TargetLocationID);
    if (!conversion || conversion->itemID.isEmpty()) {
        // An item that converts into nothing at the target cannot be tagged for it.
        chkTransfer->setChecked(false);
        chkTransfer->hide();
        lblQty->hide();
        return;
    }
    chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2").arg(conversion->itemID, conversion->description));
    chkTransfer->show();
}

void frmTransferInOut::ComputeLineTotal() {
    const auto value = [](const QLineEdit* box) {
        return shell::isNumeric(box->text()) ? shell::numberValue(box->text()) : inv::Decimal();
    };
    txtTotalCost->setText(totalCostText(value(txtWithdraw) * value(txtUnitCost)));
}

void frmTransferInOut::ComputeGrandTotal() { txtTotalCounter->setText(totalCostText(lines_->grandTotal())); }

void frmTransferInOut::ShowLineCount() {
    txtLineCounter->setText(QStringLiteral("%1/%2").arg(currentRow() + 1).arg(lines_->rowCount()));
}

// The quantity in pieces, shown while the line is tagged for conversion.
void frmTransferInOut::showPieces() {
    const inv::Decimal pieces = shell::numberValue(txtPacking->text()) * shell::numberValue(txtWithdraw->text());
    lblQty->setText(QStringLiteral(" Quantity:  ") + shell::numberText(pieces));
    lblQty->setVisible(chkTransfer->isChecked() && !chkTransfer->isHidden());
}

// Entry boxes.

std::optional<inv::Decimal> frmTransferInOut::transferCost(const inv::Decimal& listCost, bool perPiece) const {
    return domain::transferUnitCost({.listCost = listCost,
                                       .markupPercent = targetMarkup_,
                                       .supplyPrice = targetSupplyPrice_,
                                       .perPiece = perPiece,
                                       .packing = int(shell::numberValue(txtPacking->text()).toDouble())});
}

bool frmTransferInOut::txtProdCode_Validate() {
    bool found = true;
    // A correction takes its items from the corrected transfer, at their issued cost.
    if (!correction_) {
        if (txtProdCode->text().trimmed().isEmpty() && !shell::gForceLookup) {
            txtProdName->clear();
        } else {
            txtProdCode->setText(shell::GetItemIDByBarcode(txtProdCode->text().trimmed()));
            business::clsItem item;
            item.setActiveConnection(&shell::SQLConnection());
            found = item.SearchItem(shell::gForceLookup ? QString() : txtProdCode->text(), cboLocation->text(),
                                    cboLocation->tag());
            if (found) {
                txtProdCode->setText(item.ItemID());
                txtProdName->setText(itemText(item));
                const inv::Decimal listCost = inv::Decimal::fromDouble(item.ItemMaster()->ListCost());
                txtListCost->setText(shell::numberText(listCost));
                txtPacking->setText(QString::number(item.ItemMaster()->Packing()));
                txtOnHand->setText(shell::numberText(inv::Decimal::fromDouble(item.OnHand())));
                txtAverageCost->setText(averageCostText(item.AverageCost()));
                const auto cost = transferCost(listCost, shell::gSiteRules.pricesTransfersPerPiece());
                if (cost) {
                    txtUnitCost->setText(unitCostText(*cost));
                } else {
                    txtUnitCost->clear();
                    showInformation(QStringLiteral("The transfer cost of item %1 cannot be worked out: its packing is 0.")
                                        .arg(item.ItemID()),
                                    this);
                    found = false;
                }
                chkAdS->setVisible(item.IsADSStock());
                chkAdS->setChecked(item.IsADSStock());
                lblADSStock->setVisible(item.IsADSStock());
                lblADSStock->setText(
                    item.IsADSStock() ? shell::numberText(inv::Decimal::fromDouble(item.ADSStock())) : QString());
            }
        }
    }
    CheckTranscode(txtProdCode->text(), cboLocation->tag(), cboTargetLocation->tag());
    shell::gForceLookup = false;
    return found;
}

bool frmTransferInOut::txtWithdraw_Validate() {
    const QString text = txtWithdraw->text().trimmed();
    if (text.isEmpty()) {
        txtWithdraw->setText(QStringLiteral("0"));
    } else if (shell::isNumeric(text)) {
        txtWithdraw->setText(shell::formatNumber(shell::numberValue(text), u"#########0"));
    } else {
        ui::showMessage(QStringLiteral("Invalid entry..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return false;
    }
    ComputeLineTotal();
    return true;
}

bool frmTransferInOut::txtUnitCost_Validate() {
    const QString text = txtUnitCost->text().trimmed();
    if (text.isEmpty()) {
        txtUnitCost->setText(QStringLiteral("0.0000"));
    } else if (shell::isNumeric(text)) {
        const inv::Decimal cost = shell::numberValue(text);
        txtUnitCost->setText(cost.sign() > 0 ? shell::formatNumber(cost, u"#########0.0000") : QStringLiteral("0.0000"));
    } else {
        ui::showMessage(QStringLiteral("Invalid entry..."), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return false;
    }
    ComputeLineTotal();
    return true;
}

// Buttons.

void frmTransferInOut::cmdOK_Click() {
    if (!shell::LeaveBoxFor(*cmdOK))
        return;
    const int row = currentRow();
    const QString code = txtProdCode->text().trimmed();
    const inv::Decimal quantity = shell::numberValue(txtWithdraw->text());
    const auto refuse = [this](const QString& text, QWidget* box, const QString& caption = kMessageTitle) {
        showInformation(text, this, caption);
        box->setFocus();
    };
    if (lines_->isNewLineRow(row) && shell::FindGridRow(*grdDetails, code, 1, TransferLinesModel::Code))
        return refuse(QStringLiteral("Item is already entered.  Please select another item!"), txtProdCode);
    if (!shell::isNumeric(txtWithdraw->text()))
        return refuse(QStringLiteral("Invalid quantity..."), txtWithdraw);
    if (quantity.isZero())
        return refuse(QStringLiteral("Please enter a value for Quantity."), txtWithdraw);
    if (code.isEmpty())
        return refuse(QStringLiteral("Invalid product code..."), txtProdCode);
    if (!shell::isNumeric(txtUnitCost->text()) || shell::numberValue(txtUnitCost->text()).sign() < 0)
        return refuse(QStringLiteral("Invalid unit cost..."), txtUnitCost);
    const inv::Decimal wanted = quantity.sign() < 0 ? -quantity : quantity;
    if (correction_ && shell::numberValue(lblStockQty->text()) < wanted)
        return refuse(QStringLiteral("Correction exceeds actual issued quantity!"), txtWithdraw, QStringLiteral("HEY!"));
    if (!correction_ && quantity.sign() > 0 && shell::numberValue(txtOnHand->text()) < quantity &&
        !ui::askYesNo(QStringLiteral("Quantity is greater than current stock.  Do you want to continue?"), QString(),
                      this)) {
        txtWithdraw->setFocus();
        return;
    }
    if (quantity.sign() < 0)
        return refuse(QStringLiteral("Quantity must not be lesser than zero."), txtWithdraw, QStringLiteral("MESSAGE!"));
    if (chkTransfer->isChecked() && shell::numberValue(txtPacking->text()).sign() <= 0)
        return refuse(QStringLiteral("Item %1 has no packing, so it cannot be converted into pieces.").arg(code),
                      txtProdCode);

    TransferLine line;
    line.itemID = code;
    line.description = txtProdName->text();
    line.quantity = quantity;
    line.unitCost = shell::numberValue(txtUnitCost->text());
    line.forRetail = optConsumed[0]->isChecked();
    line.ads = chkAdS->isChecked();
    line.expiry = dtExpDate->date();
    line.convert = chkTransfer->isChecked();
    const bool added = lines_->isNewLineRow(row);
    lines_->setLine(row, line);
    if (added) {
        setCurrentRow(lines_->newLineRow());
        ShowGridLine();
        if (txtProdCode->isEnabled() && txtProdCode->isVisible())
            txtProdCode->setFocus();
    } else {
        grdDetails->setFocus();
    }
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCount();
}

void frmTransferInOut::cmdAdd_Click() {
    setCurrentRow(lines_->newLineRow());
    ShowGridLine();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
    ShowLineCount();
}

void frmTransferInOut::cmdDelete_Click() {
    const int row = currentRow();
    if (lines_->line(row))
        lines_->removeLine(row);
    grdDetails->setFocus();
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

// Correction entries.

void frmTransferInOut::cmdDoc_Click() {
    frmIssuanceList& picker = *issuancePicker_;
    picker.setLocationID(cboLocation->tag());
    picker.setDocNum(QString());
    picker.setTargetLocationID(QString());
    ui::showModal(&picker);
    if (picker.DocNum().isEmpty())
        return;
    txtDocNum->setText(picker.DocNum());
    business::clsLocation target;
    target.setActiveConnection(&shell::SQLConnection());
    if (target.LoadLocation(picker.TargetLocationID())) {
        cboTargetLocation->setText(target.Description());
        cboTargetLocation->setTag(target.Code());
        showTargetFacts(target.Code());
        markCorrectionEntry(QStringLiteral(" ( Correction Entry )"));
        cmdCode->setEnabled(true);
    }
    txtProdCode->setFocus();
}

void frmTransferInOut::cmdCode_Click() {
    if (txtDocNum->text().trimmed().isEmpty())
        showInformation(QStringLiteral("No document #."), this);
    frmIssuanceList& picker = *issuancePicker_;
    picker.setLocationID(cboLocation->tag());
    picker.setDocNum(txtDocNum->text().trimmed());
    picker.setTargetLocationID(QString());
    ui::showModal(&picker);
    if (picker.ItemID().isEmpty())
        return;
    txtProdCode->setText(picker.ItemID());
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    if (!item.SearchItem(picker.ItemID(), cboLocation->text(), cboLocation->tag()))
        return;
    txtProdCode->setText(item.ItemID());
    txtProdName->setText(itemText(item));
    txtListCost->setText(shell::numberText(picker.NetCost()));
    txtPacking->setText(QString::number(item.ItemMaster()->Packing()));
    txtOnHand->setText(shell::numberText(inv::Decimal::fromDouble(item.OnHand())));
    txtAverageCost->setText(averageCostText(item.AverageCost()));
    // What is taken back is valued at what it was issued at.
    txtUnitCost->setText(unitCostText(picker.NetCost()));
    lblStockQty->setText(QString::number(picker.Quantity()));
    ComputeLineTotal();
    txtWithdraw->setFocus();
}

}  // namespace stock_movements
