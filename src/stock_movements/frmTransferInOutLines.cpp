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
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/ConfirmFindings.h"
#include "shell/entry/FigureFormats.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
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

// Caption defaults to shell::kMessageTitle.
void showInformation(const QString& text, QWidget* parent, const QString& caption = shell::kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

// The name is trimmed, then a space and the description as it stands.
QString itemText(business::clsItem& item) {
    const auto master = item.ItemMaster();
    return master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
}

}  // namespace

// The grid.

int frmTransferInOut::currentRow() const {
    const QModelIndex current = grdDetails->currentIndex();
    // -1 when the grid has no current index.
    return current.isValid() ? current.row() : -1;
}

void frmTransferInOut::setCurrentRow(int row) {
    const QModelIndex index = lines_->index(row, 0);
    grdDetails->setCurrentIndex(index);
    grdDetails->scrollTo(index);
}

void frmTransferInOut::ShowGridLine() {
    // With no current row an empty line blanks the entry frame.
    const int row = currentRow();
    const TransferLine line = row >= 0 ? lines_->line(row) : TransferLine();
    const bool entered = !line.isEmpty();
    txtProdCode->setText(line.itemID);
    txtProdName->setText(line.description);
    // An empty line shows blank quantity and total rather than zeros.
    txtWithdraw->setText(entered ? quantityText(line.quantity) : QString());
    // The line's own cost is kept, not worked out again from the list cost.
    entryCost_ = line.unitCost;
    showEntryCost();
    txtTotalCost->setText(entered ? totalCostText(line.total()) : QString());
    // An empty expiry shows today, which SaveWithdrawal treats as no expiry.
    dtExpDate->setDate(line.expiry.isValid() ? line.expiry : QDate::currentDate());
    // A new or empty line defaults to "Yes"; "Yes" is kept only while it is enabled, otherwise
    // "No" is chosen.
    const bool retail = (!entered || line.forRetail) && optConsumed[0]->isEnabled();
    optConsumed[retail ? 0 : 1]->setChecked(true);
    chkAdS->setChecked(line.ads);
    // The conversion box is shown or hidden first, so a hidden box is never left ticked.
    CheckTranscode(txtProdCode->text(), cboLocation->tag(), cboTargetLocation->tag());
    chkTransfer->setChecked(line.convert && !chkTransfer->isHidden());
    // Reloads the item at the source before showPieces reads its packing.
    LoadItemInfo();
    showPieces();
}

void frmTransferInOut::LoadItemInfo() {
    ui::BusyCursor busy;
    const QString code = txtProdCode->text().trimmed();
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // An empty code or an item not found at the source clears every fact, the code box included.
    if (code.isEmpty() || !item.LoadItem(code, cboLocation->tag())) {
        clearItemFacts();
        return;
    }
    showItem(item);
    // The list cost is only shown; entryCost_ keeps the line's cost.
    txtListCost->setText(shell::numberText(item.ItemMaster()->ListCost()));
    // False keeps the line's own ADS tick.
    showAdsStock(item, false);
}

void frmTransferInOut::showItem(business::clsItem& item) {
    // facts_ holds what the line checks and transferCost read; packing is used for pieces and
    // per-piece cost.
    facts_.onHand = item.OnHand();
    facts_.packing = item.ItemMaster()->Packing();
    txtProdCode->setText(item.ItemID());
    txtProdName->setText(itemText(item));
    txtPacking->setText(QString::number(facts_.packing));
    txtOnHand->setText(shell::numberText(facts_.onHand));
    txtAverageCost->setText(shell::formatNumber(item.AverageCost(), shell::kUnitCostPattern));
}

void frmTransferInOut::showAdsStock(business::clsItem& item, bool tick) {
    chkAdS->setVisible(item.IsADSStock());
    if (tick)
        chkAdS->setChecked(item.IsADSStock());
    lblADSStock->setVisible(item.IsADSStock());
    lblADSStock->setText(item.IsADSStock() ? shell::numberText(item.ADSStock()) : QString());
}

void frmTransferInOut::clearItemFacts() {
    for (QLineEdit* box : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnHand, txtAverageCost})
        box->clear();
    facts_.onHand = inv::Decimal();
    facts_.packing = 0;
    entryCost_.reset();
    showEntryCost();
    // A box out of sight ticks nothing.
    chkAdS->setChecked(false);
    chkAdS->hide();
    lblADSStock->hide();
}

void frmTransferInOut::showEntryCost() { txtUnitCost->setText(entryCost_ ? unitCostText(*entryCost_) : QString()); }

void frmTransferInOut::CheckTranscode(const QString& ItemID, const QString& LocationID,
                                      const QString& TargetLocationID) {
    // A blank item ID skips the lookup; the lookup uses the item and the target location.
    const std::optional<database::ConversionItem> conversion =
        ItemID.trimmed().isEmpty()
            ? std::nullopt
            : database::sp_Inv_GetTransCode_WPosting(session::SQLConnection(), ItemID, TargetLocationID);
    // Neither a result nor one with an empty item ID offers a conversion.
    if (!conversion || conversion->itemID.isEmpty()) {
        // An item that converts into nothing at the target cannot be tagged for it.
        chkTransfer->setChecked(false);
        chkTransfer->hide();
        lblQty->hide();
        return;
    }
    // When shown, showPieces decides whether the pieces label goes with it.
    chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2").arg(conversion->itemID, conversion->description));
    chkTransfer->show();
}

// The line total comes from entryTotal over the same snapshot OK would commit.
void frmTransferInOut::ComputeLineTotal() { txtTotalCost->setText(totalCostText(entryTotal(readEntry()))); }

void frmTransferInOut::ComputeGrandTotal() { txtTotalCounter->setText(totalCostText(lines_->grandTotal())); }

void frmTransferInOut::ShowLineCount() {
    // Shows current row, counted from 1, over the row count; with no current row it reads "0/n".
    txtLineCounter->setText(QStringLiteral("%1/%2").arg(currentRow() + 1).arg(lines_->rowCount()));
}

// The quantity in pieces, shown while the line is tagged for conversion.
void frmTransferInOut::showPieces() {
    lblQty->setText(QStringLiteral(" Quantity:  ") + shell::numberText(piecesOf(facts_.packing, txtWithdraw->text())));
    // Visible only while the conversion box is both shown and ticked.
    lblQty->setVisible(chkTransfer->isChecked() && !chkTransfer->isHidden());
}

// Entry boxes.

std::optional<inv::Decimal> frmTransferInOut::transferCost(const inv::Decimal& listCost, bool perPiece) const {
    // Mark-up and supply-price flag come from the target's facts, packing from the item in the
    // entry frame.
    return domain::transferUnitCost({.listCost = listCost,
                                       .markupPercent = targetMarkup_,
                                       .supplyPrice = targetSupplyPrice_,
                                       .perPiece = perPiece,
                                       .packing = facts_.packing});
}

bool frmTransferInOut::txtProdCode_Validate() {
    // Starts true, so a correction or a blank code passes.
    bool found = true;
    // A correction takes its items from the corrected transfer, at their issued cost.
    if (!correction_) {
        // A blank code clears the name unless a lookup is forced; a forced lookup searches with an
        // empty text.
        if (txtProdCode->text().trimmed().isEmpty() && !shell::gForceLookup) {
            txtProdName->clear();
        } else {
            // A barcode is first turned into its item ID.
            txtProdCode->setText(shell::GetItemIDByBarcode(txtProdCode->text().trimmed()));
            business::clsItem item;
            item.setActiveConnection(&session::SQLConnection());
            found = item.SearchItem(shell::gForceLookup ? QString() : txtProdCode->text(), cboLocation->text(),
                                    cboLocation->tag());
            if (found) {
                showItem(item);
                const inv::Decimal listCost = item.ItemMaster()->ListCost();
                txtListCost->setText(shell::numberText(listCost));
                // Whether costs are per piece is the session's site rule.
                entryCost_ = transferCost(listCost, session::current().gSiteRules.pricesTransfersPerPiece());
                showEntryCost();
                // An item with no transfer cost is shown but the code is refused.
                if (!entryCost_) {
                    showInformation(noTransferCostText(item.ItemID()), this);
                    found = false;
                }
                // True ticks the ADS box to match the item's ADS status.
                showAdsStock(item, true);
            }
        }
    }
    // Runs on every path, a correction's included.
    CheckTranscode(txtProdCode->text(), cboLocation->tag(), cboTargetLocation->tag());
    // A forced lookup counts for one validation only.
    shell::gForceLookup = false;
    return found;
}

bool frmTransferInOut::txtWithdraw_Validate() {
    const QString text = txtWithdraw->text().trimmed();
    // A blank quantity becomes 0; numeric text is rewritten with the "#########0" pattern.
    if (text.isEmpty()) {
        txtWithdraw->setText(QStringLiteral("0"));
    } else if (shell::isNumeric(text)) {
        txtWithdraw->setText(shell::formatNumber(shell::numberValue(text), u"#########0"));
    } else {
        // Text that is not a number is refused, and the line total is left as it was.
        ui::showMessage(shell::kInvalidEntry, ui::Icon::None, ui::Buttons::Ok, QString(), this);
        return false;
    }
    ComputeLineTotal();
    return true;
}

// Buttons.

TransferEntry frmTransferInOut::readEntry() const {
    // Snapshot of the entry frame; forRetail is the "Yes" choice and the unit cost is entryCost_,
    // not the box text.
    return {.itemID = txtProdCode->text(),
            .description = txtProdName->text(),
            .quantity = txtWithdraw->text(),
            .unitCost = entryCost_,
            .forRetail = optConsumed[0]->isChecked(),
            .ads = chkAdS->isChecked(),
            .expiry = dtExpDate->date(),
            .convert = chkTransfer->isChecked()};
}

void frmTransferInOut::focusField(TransferField field) {
    switch (field) {
    case TransferField::ItemCode: txtProdCode->setFocus(); break;
    case TransferField::Quantity: txtWithdraw->setFocus(); break;
    case TransferField::UnitCost: txtUnitCost->setFocus(); break;
    }
}

void frmTransferInOut::cmdOK_Click() {
    if (!shell::LeaveBoxFor(*cmdOK))
        return;
    const int row = currentRow();
    const TransferEntry entry = readEntry();
    // The checks see whether the row is the entry row and whether this is a correction.
    const TransferCheckInput input{
        .entry = entry, .facts = facts_, .row = row, .newLine = lines_->isNewLineRow(row), .correction = correction_};
    // Findings are shown, each with a way to focus its field; a false result stops the commit.
    if (!shell::confirmFindings(transferLineFindings(input, *lines_),
                                [this](TransferField field) { focusField(field); }, this))
        return;
    // Read before commitLine, which turns the entry row into a line.
    const bool added = lines_->isNewLineRow(row);
    lines_->commitLine(row, committedTransferLine(entry));
    if (added) {
        // After adding, the new empty entry row is selected for the next item; editing a line
        // returns focus to the grid.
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
    // The entry row and a missing row are never removed; the frame and totals are still refreshed.
    if (row >= 0 && !lines_->isNewLineRow(row))
        lines_->removeLine(row);
    grdDetails->setFocus();
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

// Correction entries.

void frmTransferInOut::cmdDoc_Click() {
    // One picker for the window's life; clearing DocNum before showing makes an empty DocNum
    // afterwards mean nothing was picked.
    frmIssuanceList& picker = *issuancePicker_;
    picker.setLocationID(cboLocation->tag());
    picker.setDocNum(QString());
    picker.setTargetLocationID(QString());
    ui::showModal(&picker);
    if (picker.DocNum().isEmpty())
        return;
    txtDocNum->setText(picker.DocNum());
    business::clsLocation target;
    target.setActiveConnection(&session::SQLConnection());
    // The number is taken even if the target cannot be loaded, but then no correction is marked
    // and the code pick stays off.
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
    // Warns on a blank number but still opens the picker with it.
    if (txtDocNum->text().trimmed().isEmpty())
        showInformation(QStringLiteral("No document #."), this);
    frmIssuanceList& picker = *issuancePicker_;
    picker.setLocationID(cboLocation->tag());
    picker.setDocNum(txtDocNum->text().trimmed());
    picker.setTargetLocationID(QString());
    ui::showModal(&picker);
    // An empty item ID means nothing was picked.
    if (picker.ItemID().isEmpty())
        return;
    txtProdCode->setText(picker.ItemID());
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // An item not found at the source keeps the code in the box and nothing else.
    if (!item.SearchItem(picker.ItemID(), cboLocation->text(), cboLocation->tag()))
        return;
    showItem(item);
    txtListCost->setText(shell::numberText(picker.NetCost()));
    // What is taken back is valued at what it was issued at.
    entryCost_ = picker.NetCost();
    showEntryCost();
    // The issued quantity is kept in facts_ for the line checks and shown beside the entry.
    facts_.issued = inv::Decimal(picker.Quantity());
    lblStockQty->setText(shell::numberText(facts_.issued));
    ComputeLineTotal();
    txtWithdraw->setFocus();
}

}  // namespace stock_movements
