/*
 * Handles the line-entry area of the purchase recording form. An item code is looked up either
 * through an order line or through its barcode, and the boxes are filled from the item's or the
 * order line's figures. The boxes are read into a LineEntry, costed, and written back. Each line
 * is checked and committed into lines_. Several members are shared between these methods: facts_
 * (markups, sell prices, old list cost), qtyOrdered_, stockQty_, the order-mode flags poPicked_,
 * addFromOrder_ and manualEntry_, and shell::gForceLookup, which GetPOQuantities reads before
 * checkItemCode resets it. ShowGridLine fixes the order of the steps: show the entry, take the
 * line's facts, reload the item, cost the line, then refresh the quantities.
 */
#include "receiving/frmPurchaseRecording.h"

#include "database/procedures/PricingQueries.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "receiving/EntryMessage.h"
#include "receiving/LineChecks.h"
#include "receiving/LineCosting.h"
#include "receiving/ReceivingItems.h"
#include "receiving/ReceivingLinesModel.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/ConfirmFindings.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace receiving {

bool frmPurchaseRecording::checkItemCode() {
    bool accepted = true;
    const QString code = txtProdCode->text().trimmed();
    // An empty code without a forced lookup only clears the name. It still runs the quantity and
    // transfer refreshes below and returns true.
    if (code.isEmpty() && !shell::gForceLookup) {
        txtProdName->clear();
    } else {
        // Manual entry drops both order modes, so a manually typed code always goes through the
        // barcode branch.
        if (manualEntry_) {
            poPicked_ = false;
            addFromOrder_ = false;
        }
        if (poPicked_ || addFromOrder_) {
            // A line that names its order line (picked, or filled from the order) keeps that
            // line's figures at every site, so two lines of one item stay apart; a code typed,
            // or changed to another item, takes the item's first line.
            const qint64 sequence = shownSequenceNumber();
            std::optional<OrderLineFigures> line =
                orderLineOf(txtPONumber->text(), locationID(), code, sequence, session::current().gSiteRules.ordersItemOnSeveralLines() || sequence > 0);
            if (!line && sequence > 0)
                line = orderLineOf(txtPONumber->text(), locationID(), code, 0, false);
            if (line) {
                const std::optional<ItemFigures> item =
                    searchItemAtLocation(line->itemID, cboLocation->text(), locationID());
                if (item)
                    fillFromOrderLine(*item, *line);
                // When no order line is found, accepted stays true and the boxes are left as they
                // were.
                accepted = item.has_value();
            }
        } else {
            // The typed code is translated from a barcode to an item ID, except under a forced
            // lookup.
            const QString search = shell::gForceLookup ? QString() : shell::GetItemIDByBarcode(code);
            const std::optional<ItemFigures> item = searchItemAtLocation(search, cboLocation->text(), locationID());
            if (item)
                fillFromItem(*item);
            accepted = item.has_value();
        }
    }
    GetPOQuantities();
    CheckTranscode(txtProdCode->text(), locationID());
    // The reset must come after GetPOQuantities, which reads the flag, so a forced lookup lasts
    // for exactly one check.
    shell::gForceLookup = false;
    return accepted;
}

// Besides the shared boxes, this stores the item's markups and sell prices in facts_. commitLine
// later passes them to sellingPriceReminder. The average cost is shown with five decimals.
void frmPurchaseRecording::showItemFigures(const ItemFigures& item) {
    txtProdCode->setText(item.itemID);
    txtProdName->setText(item.description);
    txtOnHand->setText(shell::numberText(item.onHand));
    txtAverageCost->setText(shell::formatNumber(item.averageCost, u"########0.00000"));
    facts_.markupIn = item.markupIn;
    facts_.markupOut = item.markupOut;
    facts_.sellPriceIn = item.sellPriceIn;
    facts_.sellPriceOut = item.sellPriceOut;
    showAdsStock(item.isADSStock, item.adsStock);
}

void frmPurchaseRecording::fillFromOrderLine(const ItemFigures& item, const database::OrderLineOfItem& line) {
    showItemFigures(item);
    chkAdS->setChecked(item.isADSStock);
    txtPacking->setText(shell::numberText(line.packing));
    // oldListCost keeps the cost the line started with, before the user edits the unit cost.
    facts_.oldListCost = line.listCost;
    txtListCost->setText(shell::numberText(line.listCost));
    // The withdrawn quantity is bought plus free, for example 10 bought and 2 free shows 12. Deal
    // 1 and Deal 2 keep the two parts apart.
    txtWithdraw->setText(shell::numberText(line.quantity + line.free));
    showQtyOrdered(line.quantityOrdered);
    txtDiscount->setText(shell::numberText(line.discount));
    txtVAT->setText(shell::numberText(line.vat));
    // VAT-inclusive is ticked whenever the order line carries any VAT.
    chkVatInclusive->setChecked(!line.vat.isZero());
    txtDeal1->setText(shell::numberText(line.quantity));
    txtDeal2->setText(shell::numberText(line.free));
    txtUnitCost->setText(shell::numberText(line.listCost));
    // A new packing the user already typed is kept; only an empty box takes the order line's
    // packing.
    if (txtNewPacking->text().trimmed().isEmpty())
        txtNewPacking->setText(shell::numberText(line.packing));
    chkRegular->setChecked(true);
    // The line costs as every other line does: per unit, from its boxes.
    ComputeLineAmounts();
}

// Unlike the order fill, this always overwrites the new packing. It leaves quantity, discount, VAT
// and deals as they are, and it does not recompute the line amounts.
void frmPurchaseRecording::fillFromItem(const ItemFigures& item) {
    showItemFigures(item);
    chkAdS->setChecked(item.isADSStock);
    txtPacking->setText(QString::number(item.packing));
    facts_.oldListCost = item.listCost;
    txtListCost->setText(shell::numberText(item.listCost));
    txtUnitCost->setText(shell::numberText(item.listCost));
    txtNewPacking->setText(QString::number(item.packing));
}

// When hidden, the label keeps its old text, since only a shown label is rewritten.
void frmPurchaseRecording::showAdsStock(bool shown, const inv::Decimal& stock) {
    chkAdS->setVisible(shown);
    lblADSStock->setVisible(shown);
    if (shown)
        lblADSStock->setText(shell::numberText(stock));
}

// Only the visibility and caption of the transfer tick change here, never its checked state;
// showEntry sets the tick after calling this.
void frmPurchaseRecording::CheckTranscode(const QString& itemID, const QString& location) {
    const TransferInto into = transferIntoOf(itemID, location);
    if (!into.itemID.isEmpty()) {
        chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2").arg(into.itemID, into.description));
        chkTransfer->setVisible(true);
    } else {
        chkTransfer->setVisible(false);
    }
}

void frmPurchaseRecording::GetPOQuantities() {
    const QString code = txtProdCode->text().trimmed();
    const QString poNumber = txtPONumber->text().trimmed();
    // The ordered label and qtyOrdered_ change only when an ordered quantity is found; otherwise
    // the earlier figure stays and feeds the pending count.
    if (const std::optional<inv::Decimal> ordered = orderedQuantity(recordNumber_, poNumber, code))
        showQtyOrdered(*ordered, QStringLiteral(" "));
    stockQty_ = database::GetSourceQuantity(session::SQLConnection(), shell::gForceLookup ? QString() : code,
                                            poNumber, locationID(), QStringLiteral("PU"), 2,
                                            qint32(shownSequenceNumber()),
                                            session::current().gSiteRules.ordersItemOnSeveralLines());
    lblStockQty->setText(shell::formatNumber(stockQty_, u"####0"));
    // Pending is ordered minus the source quantity, for example 50 ordered and 30 shows 20.
    lblQtyPending->setText(shell::formatNumber(qtyOrdered_ - stockQty_, u"#####0"));
}

void frmPurchaseRecording::showQtyOrdered(const inv::Decimal& ordered, const QString& after) {
    // Keeping qtyOrdered_ in step with the label lets quantityTyped and the pending count use the
    // number without parsing the label.
    qtyOrdered_ = ordered;
    lblQtyOrdered->setText(shell::numberText(ordered) + after);
}

qint64 frmPurchaseRecording::shownSequenceNumber() const {
    // The label text is rounded half-even to a whole number, so "2.5" gives 2 and "3.5" gives 4.
    return qint64(shell::numberValue(lblSequenceNumber->text()).roundedHalfEven(0).units());
}

// Called by ShowGridLine after facts_ is taken from the grid line, so the line's markups and sell
// prices are replaced here by the item's current ones. On a miss, the code box is cleared too, and
// oldListCost is left untouched.
void frmPurchaseRecording::LoadItemInfo() {
    ui::BusyCursor busy;
    if (const std::optional<ItemFigures> item = itemAtLocation(txtProdCode->text(), locationID())) {
        showItemFigures(*item);
        txtListCost->setText(shell::numberText(item->listCost));
        txtPacking->setText(QString::number(item->packing));
        return;
    }
    // This also clears the unit cost that showEntry may just have set.
    for (QLineEdit* b : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnHand, txtAverageCost, txtUnitCost})
        b->clear();
    facts_.markupIn = facts_.markupOut = 0;
    facts_.sellPriceIn = facts_.sellPriceOut = inv::Decimal();
    showAdsStock(false, {});
}

// Every field is copied as raw text and converted later by its users; only an empty back order is
// read as "0".
LineEntry frmPurchaseRecording::readEntry() const {
    LineEntry e;
    e.itemID = txtProdCode->text();
    e.description = txtProdName->text();
    e.listCost = txtUnitCost->text();
    e.quantity = txtWithdraw->text();
    e.packing = txtNewPacking->text();
    e.totalCost = txtTotalCost->text();
    e.netCost = txtNetCost->text();
    e.qtyOrdered = lblQtyOrdered->text();
    e.backOrder = txtBackOrder->text().trimmed().isEmpty() ? QStringLiteral("0") : txtBackOrder->text();
    e.expiry = txtExpiration->text();
    e.lotNumber = txtLotNumber->text();
    e.discount = txtDiscount->text();
    e.deal1 = txtDeal1->text();
    e.deal2 = txtDeal2->text();
    e.vat = txtVAT->text();
    e.averageCost = txtAverageCost->text();
    e.poRecordNumber = txtPO->text();
    e.sequenceNumber = lblSequenceNumber->text();
    e.freeGoods = chkFree->isChecked();
    e.donation = chkDonation->isChecked();
    e.regular = chkRegular->isChecked();
    e.ads = chkAdS->isChecked();
    e.transfer = chkTransfer->isChecked();
    e.vatInclusive = chkVatInclusive->isChecked();
    return e;
}

void frmPurchaseRecording::showEntry(const LineEntry& e) {
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {txtProdCode, &e.itemID},     {txtProdName, &e.description}, {txtWithdraw, &e.quantity},
        {txtNewPacking, &e.packing},  {txtUnitCost, &e.listCost},    {txtTotalCost, &e.totalCost},
        {txtDiscount, &e.discount},   {txtVAT, &e.vat},              {txtDeal1, &e.deal1},
        {txtDeal2, &e.deal2},         {txtLotNumber, &e.lotNumber},  {txtBackOrder, &e.backOrder},
        {txtNetCost, &e.netCost},     {txtPO, &e.poRecordNumber},    {txtAverageCost, &e.averageCost}};
    for (const auto& [target, text] : texts)
        target->setText(*text);
    showQtyOrdered(shell::numberValue(e.qtyOrdered));
    // An expiry that does not parse as a date is shown as an empty box.
    txtExpiration->setText(expiryDate(e.expiry).isValid() ? e.expiry : QString());
    lblSequenceNumber->setText(e.sequenceNumber);
    // A regular line disables Free Goods and Donation before its tick is shown.
    chkFree->setEnabled(!e.regular);
    chkDonation->setEnabled(!e.regular);
    chkFree->setChecked(e.freeGoods);
    chkDonation->setChecked(e.donation);
    chkRegular->setChecked(e.regular);
    chkAdS->setChecked(e.ads);
    // CheckTranscode runs first so the transfer tick is visible before its checked state is
    // restored.
    CheckTranscode(e.itemID, locationID());
    chkTransfer->setChecked(e.transfer);
    chkVatInclusive->setChecked(e.vatInclusive);
}

void frmPurchaseRecording::ShowGridLine() {
    const int r = currentRow();
    if (r < 0)
        return;
    // showEntry must come before LoadItemInfo, which reads the code box. Costing and quantities
    // come last, because they read what the earlier steps wrote.
    const ReceivingLine& line = lines_->line(r);
    showEntry(entryOf(line));
    facts_ = factsOf(line);
    LoadItemInfo();
    ComputeLineAmounts();
    GetPOQuantities();
}

void frmPurchaseRecording::ComputeLineAmounts() {
    // The line is costed from the boxes' current text, so it must run after any fill or edit that
    // changes them.
    const LineAmounts amounts = costLine(figuresOf(readEntry()));
    txtTotalCost->setText(totalText(amounts.total));
    txtNetCost->setText(netCostText(amounts.netCost));
}

void frmPurchaseRecording::quantityTyped() {
    // A back order is worked out only when something was ordered. The OK button is enabled in any
    // case.
    if (qtyOrdered_ > inv::Decimal())
        txtBackOrder->setText(
            backOrderText(shell::numberValue(txtDeal1->text()), shell::numberValue(txtWithdraw->text())));
    cmdOK->setEnabled(true);
}

// The steps run in a fixed order: message, replacement text, question, recompute. A No to the
// question refuses the value, and the recompute still runs on a refused value.
bool frmPurchaseRecording::applyBoxCheck(QLineEdit& target, const BoxOutcome& outcome) {
    if (!outcome.message.isEmpty()) {
        if (outcome.title.isEmpty())
            ui::showMessage(outcome.message);
        else
            information(outcome.message, outcome.title);
    }
    bool accepted = !outcome.refused;
    if (target.text() != outcome.text)
        target.setText(outcome.text);
    if (!outcome.question.isEmpty() && !ui::askYesNo(outcome.question))
        accepted = false;
    if (outcome.recompute)
        ComputeLineAmounts();
    return accepted;
}

// Passed to confirmFindings as the callback that puts the keyboard on the box a finding names.
void frmPurchaseRecording::focusField(LineField field) {
    switch (field) {
    case LineField::ItemCode: txtProdCode->setFocus(); break;
    case LineField::Quantity: txtWithdraw->setFocus(); break;
    case LineField::ListCost: txtUnitCost->setFocus(); break;
    case LineField::Packing: txtNewPacking->setFocus(); break;
    }
}

void frmPurchaseRecording::commitLine() {
    const int r = currentRow();
    // LeaveBoxFor runs the leave-check of the box being left; a refusal stops the commit before
    // anything is read.
    if (r < 0 || !shell::LeaveBoxFor(*cmdOK))
        return;
    const LineEntry entry = readEntry();
    LineCheckInput input{.entry = entry,
                         .row = r,
                         .newItem = newItem_,
                         .itemPacking = txtPacking->text(),
                         .purchasedQuantity = stockQty_,
                         .correctionMode = correctionMode_};
    if (!shell::confirmFindings(lineFindings(input, *lines_), [this](LineField field) { focusField(field); }, this))
        return;
    const PriceReminder reminder =
        sellingPriceReminder(shell::numberValue(entry.listCost), facts_,
                             inv::Decimal::fromDouble(shell::gInPatientRounding),
                             inv::Decimal::fromDouble(shell::gOutPatientRounding));
    // The price reminder is shown as critical but does not stop the commit; its new prices go into
    // the committed line.
    if (!reminder.message.isEmpty())
        ui::showMessage(reminder.message, ui::Icon::Critical);
    // The line being replaced is passed along with the entry and facts_ to build its committed
    // form.
    lines_->setLine(r, committedLine(entry, facts_, reminder.newPriceIn, reminder.newPriceOut, lines_->line(r)));
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCount();
    txtVAT->clear();
    // After the commit, OK is disabled, totals and the count are refreshed, VAT is cleared and a
    // new line is started.
    addLine();
    if (cmdAdd->isEnabled() && cmdAdd->isVisible())
        cmdAdd->setFocus();
}

void frmPurchaseRecording::regularChanged() {
    // Ticking Regular clears and disables both Free Goods and Donation; unticking only enables
    // them again.
    const bool regular = chkRegular->isChecked();
    if (regular) {
        chkFree->setChecked(false);
        chkDonation->setChecked(false);
    }
    chkFree->setEnabled(!regular);
    chkDonation->setEnabled(!regular);
}

void frmPurchaseRecording::exclusiveMark(QCheckBox* ticked, QCheckBox* other) {
    // Unticking a mark leaves the other one as it is; either way the line may be committed again.
    if (ticked->isChecked())
        other->setChecked(false);
    cmdOK->setEnabled(true);
}

void frmPurchaseRecording::ShowLineCount() {
    // The current row is shown one-based, so row 0 of 5 lines shows 1 and 5.
    txtLineCounter->setText(lineCountText(currentRow() + 1, lines_->rowCount()));
}

void frmPurchaseRecording::ComputeGrandTotal() { txtTotalCounter->setText(grandTotalText(lines_->grandTotal())); }

}  // namespace receiving
