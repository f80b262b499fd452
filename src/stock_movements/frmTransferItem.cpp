/*
 * Builds and runs the item-to-item withdrawal window. Leaving the product code looks up the source
 * item at the chosen location through checkItemCode. Its found callback fills the source packing
 * and the receiving item's code, looks up the receiving item and recomputes the receive quantity.
 * Quantity, receiving packing and both conversion buttons feed computeReceive, which writes
 * txtReceive from receiveQuantity. Save recomputes, checks packing and whole numbers, builds an
 * ItemToItemWithdrawal and posts it through SaveStock, which turns an inv::Error into lastError_.
 */
#include "stock_movements/frmTransferItem.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "stock_movements/ItemCodeCheck.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stock_movements {

namespace {

// A quantity or packing as typed: text that is not a number reads 0.
inv::Decimal boxNumber(const QLineEdit* box) {
    // Checking isNumeric first means numberValue only ever sees numeric text; an empty box gives
    // 0, so it computes as zero and fails save's receive > 0 check.
    return shell::isNumeric(box->text()) ? shell::numberValue(box->text()) : inv::Decimal(0);
}

}  // namespace

frmTransferItem::frmTransferItem(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTransferItem"));
    setWindowTitle(QStringLiteral("Item to Item Withdrawal"));
    txtTransDate = shell::newDateTimeBox(this, "txtTransDate");
    txtDocNum = shell::newBox(this, "txtDocNum", 10);
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    txtProdCode = shell::newBox(this, "txtProdCode", 20);
    txtProdName = shell::newBox(this, "txtProdName", 0, true);
    txtProdDesc = shell::newBox(this, "txtProdDesc", 0, true);
    txtOnHand = shell::newBox(this, "txtOnHand", 0, true);
    txtPacking = shell::newBox(this, "txtPacking", 0, true);
    txtQuantity = shell::newBox(this, "txtQuantity", 12);

    fraTransferedTo = new QGroupBox(QStringLiteral("Transfered to"), this);
    fraTransferedTo->setObjectName(QStringLiteral("fraTransferedTo"));
    // The receiving item's boxes are children of fraTransferedTo, so they are placed by the group
    // box's own grid, not the header grid.
    txtItemID = shell::newBox(fraTransferedTo, "txtItemID", 20, true);
    txtItemName = shell::newBox(fraTransferedTo, "txtItemName", 0, true);
    txtOnhand2 = shell::newBox(fraTransferedTo, "txtOnhand2", 0, true);
    txtPacking2 = shell::newBox(fraTransferedTo, "txtPacking2", 6);
    txtReceive = shell::newBox(fraTransferedTo, "txtReceive", 0, true);
    for (QLineEdit* box : {txtOnHand, txtPacking, txtQuantity, txtOnhand2, txtPacking2, txtReceive})
        box->setAlignment(Qt::AlignRight);

    auto* fraType = new QGroupBox(QStringLiteral("Conversion Type"), this);
    fraType->setObjectName(QStringLiteral("fraConversionType"));
    optPcs2Bulk = new QRadioButton(QStringLiteral("Individual -> Bulk"), fraType);
    optPcs2Bulk->setObjectName(QStringLiteral("optPcs2Bulk"));
    optBulk2Pcs = new QRadioButton(QStringLiteral("Bulk -> Individual"), fraType);
    optBulk2Pcs->setObjectName(QStringLiteral("optBulk2Pcs"));
    // Individual -> Bulk is the starting choice. clearEntry never resets the buttons, so the
    // chosen type carries over to the next entry.
    optPcs2Bulk->setChecked(true);
    auto* typeLayout = new QGridLayout(fraType);
    typeLayout->addWidget(optPcs2Bulk, 0, 0);
    typeLayout->addWidget(new QLabel(QStringLiteral("e.g. vial -> cc, roll of cotton -> balls"), fraType), 0, 1);
    typeLayout->addWidget(optBulk2Pcs, 1, 0);
    typeLayout->addWidget(new QLabel(QStringLiteral("e.g. box of tablets -> tablets"), fraType), 1, 1);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    int row = 0;
    shell::addRow(header, row++, 0, QStringLiteral("Transaction Date"), {txtTransDate});
    shell::addRow(header, row++, 0, QStringLiteral("Document No."), {txtDocNum});
    shell::addRow(header, row++, 0, QStringLiteral("Location"), {cboLocation});
    shell::addRow(header, row++, 0, QStringLiteral("Product Code"), {txtProdCode});
    shell::addRow(header, row++, 0, QStringLiteral("Product Name"), {txtProdName});
    shell::addRow(header, row++, 0, QStringLiteral("Description"), {txtProdDesc});
    shell::addRow(header, row++, 0, QStringLiteral("On Hand"), {txtOnHand});
    shell::addRow(header, row++, 0, QStringLiteral("Packing"), {txtPacking});
    shell::addRow(header, row++, 0, QStringLiteral("Qty to Transfer"), {txtQuantity});
    header->setColumnStretch(1, 1);
    layout->addLayout(header);
    auto* received = new QGridLayout(fraTransferedTo);
    row = 0;
    shell::addRow(received, row++, 0, QStringLiteral("Product Code"), {txtItemID});
    shell::addRow(received, row++, 0, QStringLiteral("Product Name"), {txtItemName});
    shell::addRow(received, row++, 0, QStringLiteral("On Hand"), {txtOnhand2});
    shell::addRow(received, row++, 0, QStringLiteral("Packing"), {txtPacking2});
    shell::addRow(received, row++, 0, QStringLiteral("Receive"), {txtReceive});
    received->setColumnStretch(1, 1);
    layout->addWidget(fraTransferedTo);
    layout->addWidget(fraType);

    // cmdOption holds Save, Exit and Ignore in that order; the SkipValidationFor calls and the
    // connects below index it by that order.
    layout->addLayout(shell::newOptionRow(this, cmdOption, {"&Save", "E&xit", "&Ignore"}));
    // Only Exit and Ignore are passed to SkipValidationFor; Save is not.
    shell::SkipValidationFor(*cmdOption[1]);
    shell::SkipValidationFor(*cmdOption[2]);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmTransferItem::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOption[2], &QPushButton::clicked, this, &frmTransferItem::clearEntry);

    // The source and receiving lookups both read the combo's text and tag, so the location has to
    // be set before the product code is checked.
    cboLocation->setValidation([this] { return shell::CheckLocationList(*cboLocation, true); });
    // checkSourceItem's result is what ValidateOnLeave gets when focus leaves the product code.
    shell::ValidateOnLeave(*txtProdCode, [this] { return checkSourceItem(); });
    // txtPacking has no signal here; the found callback calls computeReceive itself after setting
    // it. Setting txtPacking2 in checkReceivingItem recomputes through this signal.
    connect(txtQuantity, &QLineEdit::textChanged, this, &frmTransferItem::computeReceive);
    connect(txtPacking2, &QLineEdit::textChanged, this, &frmTransferItem::computeReceive);
    connect(optPcs2Bulk, &QRadioButton::clicked, this, &frmTransferItem::computeReceive);
    connect(optBulk2Pcs, &QRadioButton::clicked, this, &frmTransferItem::computeReceive);
    shell::installEntryConventions(this);
    resize(560, 620);
}

void frmTransferItem::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // loaded_ makes opening run once per showing. closeEvent clears it, so reopening after a close
    // reloads the date and locations, while a show without a close in between does not.
    if (!loaded_) {
        loaded_ = true;
        opening();
    }
}

void frmTransferItem::closeEvent(QCloseEvent* event) {
    loaded_ = false;
    QWidget::closeEvent(event);
}

void frmTransferItem::opening() {
    shell::showServerDate(*txtTransDate);
    // ClearSourceItem comes after the location load, so the product code starts empty with on hand
    // "0".
    shell::LoadLocation(*cboLocation, false, true, false, false, true);
    ClearSourceItem();
}

void frmTransferItem::ClearSourceItem() {
    txtProdCode->clear();
    txtProdName->clear();
    txtProdDesc->clear();
    txtOnHand->setText(QStringLiteral("0"));
    // Focus moves only when the box is enabled and visible.
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

void frmTransferItem::clearEntry() {
    txtDocNum->clear();
    // txtReceive is cleared last because clearing txtQuantity and txtPacking2 fires
    // computeReceive, which refills txtReceive. Clearing it earlier would leave a computed value
    // behind.
    for (QLineEdit* box : {txtProdCode, txtProdName, txtProdDesc, txtOnHand, txtPacking, txtQuantity, txtItemID,
                           txtItemName, txtOnhand2, txtPacking2, txtReceive})
        box->clear();
    // The receiving item's average cost is reset with the fields, so a cost from the last item is
    // not posted with the next one. The date, location and conversion type are left as they are.
    averageCostReceiving_ = inv::Decimal(0);
}

ConversionType frmTransferItem::conversionType() const {
    // Only optBulk2Pcs is tested: any other state counts as Individual -> Bulk.
    return optBulk2Pcs->isChecked() ? ConversionType::BulkToIndividual : ConversionType::IndividualToBulk;
}

// One formula for every change: the selected conversion type's.
void frmTransferItem::computeReceive() {
    // Source packing comes from txtPacking and receiving packing from txtPacking2. The result is
    // always rewritten, even when every box reads 0.
    txtReceive->setText(shell::numberText(
        receiveQuantity(conversionType(), boxNumber(txtQuantity), boxNumber(txtPacking), boxNumber(txtPacking2))));
}

bool frmTransferItem::checkSourceItem() {
    return checkItemCode({.location = cboLocation,
                          .code = txtProdCode,
                          .name = txtProdName,
                          .description = txtProdDesc,
                          .onHand = txtOnHand,
                          .emptied =
                              [this] {
                                  // An emptied source code drops the receiving item's code, name,
                                  // on hand and cost.
                                  txtItemID->clear();
                                  txtItemName->clear();
                                  txtOnhand2->clear();
                                  averageCostReceiving_ = inv::Decimal(0);
                              },
                          .found = [this](business::clsItem& item) {
                              // The source packing is set before the receiving lookup, so the
                              // computeReceive call at the end uses the new item's packing.
                              txtPacking->setText(QString::number(item.ItemMaster()->Packing()));
                              txtItemID->setText(item.TransCode());
                              // A blank transfer-into code shows a message and skips the receiving
                              // lookup, but the receive quantity is still recomputed.
                              if (item.TransCode().trimmed().isEmpty())
                                  ui::showMessage(QStringLiteral("No receiving item to transfer."),
                                                  ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
                              else
                                  checkReceivingItem();
                              computeReceive();
                          }});
}

bool frmTransferItem::checkReceivingItem() {
    // gForceLookup is shared state that forces a search even when the receiving code is blank. It
    // is reset after any search, whether found or not.
    const bool forced = shell::gForceLookup;
    if (txtItemID->text().trimmed().isEmpty() && !forced) {
        txtItemName->clear();
        return true;
    }
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    const bool found = item.SearchItem(txtItemID->text(), cboLocation->text(), cboLocation->tag());
    shell::gForceLookup = false;
    // When the item is not found, the receiving boxes keep whatever they held, including the code
    // typed or copied into txtItemID.
    if (!found)
        return false;
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    // The code is replaced by the ItemID the search returned.
    txtItemID->setText(item.ItemID());
    txtItemName->setText(master->ItemName() + QLatin1Char('(') + master->ItemDesc() + QLatin1Char(')'));
    txtOnhand2->setText(shell::numberText(item.OnHand()));
    txtPacking2->setText(QString::number(master->Packing()));
    // The cost is kept for save, which copies it into the withdrawal.
    averageCostReceiving_ = item.AverageCost();
    return true;
}

void frmTransferItem::save() {
    // Recomputing first makes txtReceive match the current boxes before it is read.
    computeReceive();
    const inv::Decimal quantity = boxNumber(txtQuantity);
    const inv::Decimal receive = boxNumber(txtReceive);
    // This check applies only when a product code is typed. A packing of 0, blank or non-numeric
    // text refuses the save with a message.
    if (!txtProdCode->text().trimmed().isEmpty() && boxNumber(txtPacking) <= inv::Decimal(0)) {
        ui::showMessage(QStringLiteral("The source item has no packing; it cannot be converted."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // With no receiving item, or nothing to receive, save returns without any message.
    if (txtItemID->text().trimmed().isEmpty() || receive <= inv::Decimal(0))
        return;
    // For example, a quantity of 2.5 is refused here; 3 passes.
    if (!quantity.isWhole()) {
        ui::showMessage(QStringLiteral("Quantity to transfer must be whole number."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    if (!receive.isWhole()) {
        ui::showMessage(QStringLiteral("Quantity received must be whole number."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    ItemToItemWithdrawal withdrawal;
    withdrawal.sourceItem = txtProdCode->text().trimmed();
    withdrawal.receivingItem = txtItemID->text().trimmed();
    // The location is posted by its tag, not by the text shown in the combo.
    withdrawal.locationID = cboLocation->tag().trimmed();
    withdrawal.documentNumber = txtDocNum->text().trimmed();
    withdrawal.transDate = txtTransDate->dateTime();
    withdrawal.quantity = quantity;
    withdrawal.receive = receive;
    withdrawal.averageCostReceiving = averageCostReceiving_;
    withdrawal.userID = session::current().gCurrentUser->EmployeeCode();
    // On failure the entries stay, so the user can try again. lastError_ holds the error text.
    if (!SaveStock(withdrawal)) {
        ui::showMessage(QStringLiteral("Data Not Saved... ; ") + lastError_);
        return;
    }
    ui::showMessage(QStringLiteral("Data was saved...  "), ui::Icon::Information, ui::Buttons::Ok,
                    QStringLiteral("Message"));
    // Only a successful save clears the entry and returns focus to the product code.
    clearEntry();
    txtProdCode->setFocus();
}

bool frmTransferItem::SaveStock(const ItemToItemWithdrawal& withdrawal) {
    // lastError_ is cleared first, so a success leaves it empty. Only inv::Error is caught; any
    // other exception passes to the caller.
    lastError_.clear();
    try {
        saveItemToItem(session::SQLConnection(), withdrawal);
        return true;
    } catch (const inv::Error& e) {
        lastError_ = e.description();
        return false;
    }
}

}  // namespace stock_movements
