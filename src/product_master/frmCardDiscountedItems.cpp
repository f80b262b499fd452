/*
 * Maintains item discounts for one card type at a time: the list tab shows that card type's
 * discounted items (inactive ones too when asked), and the edit tab adds an item or edits its
 * discount terms. The list reloads on each non-spontaneous show and whenever the card type, the
 * inactive check box or Refresh changes it. Every tab switch goes through showTab and tabChanged,
 * which put the buttons and the edit frame into list or edit mode. held_ keeps the discount last
 * read or started, and save checks it against the card type and code actually saved before
 * writing, then reloads the list.
 */
#include "product_master/frmCardDiscountedItems.h"

#include "business/clsItemMaster.h"
#include "business/clsSupplier.h"
#include "business/clsUnitOfMeasure.h"
#include "business/clsItemClass.h"
#include "database/procedures/PickListEntry.h"
#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "product_master/CardDiscountEntry.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/RecordsetModel.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace product_master {

namespace {

// Tab indices follow the order in which the constructor adds the pages.
enum { kListTab = 0, kEditTab = 1 };
// Indices into cmdOptions; index 3 has a null caption in the constructor, so no button is ever
// created there.
enum { kAdd = 0, kEdit = 1, kRefresh = 2, kClose = 4 };

QString decimalText(const inv::Decimal& value) { return shell::numberText(value); }

}  // namespace

frmCardDiscountedItems::frmCardDiscountedItems(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCardDiscountedItems"));
    setWindowTitle(QStringLiteral("ADD/EDIT Discounted Items"));
    auto* layout = new QHBoxLayout(this);

    tabBuildFile = new QTabWidget(this);
    tabBuildFile->setObjectName(QStringLiteral("tabBuildFile"));
    layout->addWidget(tabBuildFile, 1);

    auto* listPage = new QWidget(tabBuildFile);
    auto* listLayout = new QVBoxLayout(listPage);
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(new QLabel(QStringLiteral("Card Type"), listPage));
    cboCardType = new shell::DataCombo(listPage);
    cboCardType->setObjectName(QStringLiteral("cboCardType"));
    cboCardType->setEditable(false);
    cboCardType->setMinimumWidth(ui::twipsToPixels(3500));
    cardRow->addWidget(cboCardType);
    cardRow->addStretch();
    chkActive = new QCheckBox(QStringLiteral("Display Inactive Records"), listPage);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    cardRow->addWidget(chkActive);
    listLayout->addLayout(cardRow);
    model_ = new shell::RecordsetModel(this);
    grdListing = new QTableView(listPage);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    grdListing->setModel(model_);
    grdListing->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListing->setSelectionMode(QAbstractItemView::SingleSelection);
    grdListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdListing->verticalHeader()->hide();
    grdListing->setMinimumSize(ui::twipsToPixels(14400), ui::twipsToPixels(4500));
    ui::keepColumnsReadable(*grdListing);
    listLayout->addWidget(grdListing, 1);
    tabBuildFile->addTab(listPage, QStringLiteral("&List"));

    auto* editPage = new QWidget(tabBuildFile);
    auto* editLayout = new QVBoxLayout(editPage);
    fraEdit = new QGroupBox(editPage);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    auto* grid = new QGridLayout(fraEdit);
    // Builds a line edit in the edit frame; read-only boxes also lose keyboard focus, so Tab skips
    // the fields filled from the item master.
    const auto box = [this](const char* name, bool readOnly) {
        auto* b = new QLineEdit(fraEdit);
        b->setObjectName(QString::fromLatin1(name));
        if (readOnly) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return b;
    };
    txtCode = box("txtCode", false);
    txtProductName = box("txtProductName", true);
    txtProductDesc = box("txtProductDesc", true);
    txtSupplierName = box("txtSupplierName", true);
    txtListCost = box("txtListCost", true);
    txtAverageCost = box("txtAverageCost", true);
    txtUOMDesc = box("txtUOMDesc", true);
    txtPacking = box("txtPacking", true);
    txtProductClass = box("txtProductClass", true);
    txtManufacturer = box("txtManufacturer", true);
    txtMonths = box("txtMonths", false);
    txtFDiscount = box("txtFDiscount", false);
    txtSDiscount = box("txtSDiscount", false);
    txtQuantity = box("txtQuantity", false);
    // Caption, box and optional unit for each grid row, in display order; an empty unit adds no
    // third-column label for that row.
    const struct {
        const char* caption;
        QLineEdit* box;
        const char* unit;
    } rows[] = {{"Code", txtCode, ""},
                {"Name", txtProductName, ""},
                {"Description", txtProductDesc, ""},
                {"Supplier", txtSupplierName, ""},
                {"Manufacturer", txtManufacturer, ""},
                {"Product Class", txtProductClass, ""},
                {"UOM", txtUOMDesc, ""},
                {"Packing", txtPacking, ""},
                {"List Cost", txtListCost, ""},
                {"Average Cost", txtAverageCost, ""},
                {"Time Period (# of Months)", txtMonths, ""},
                {"1st Period", txtFDiscount, "%"},
                {"2nd Period", txtSDiscount, "%"},
                {"Quantity", txtQuantity, ""}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), fraEdit), row, 0);
        grid->addWidget(r.box, row, 1);
        if (*r.unit)
            grid->addWidget(new QLabel(QString::fromLatin1(r.unit), fraEdit), row, 2);
        ++row;
    }
    for (QLineEdit* number : {txtMonths, txtFDiscount, txtSDiscount, txtQuantity, txtListCost, txtAverageCost, txtPacking})
        number->setAlignment(Qt::AlignRight);
    auto* status = new QHBoxLayout;
    const char* const statusCaptions[2] = {"Active", "Inactive"};
    // optStatus[0] is Active and optStatus[1] Inactive: save reads Active from [0], and openRecord
    // maps status 0 to [0].
    for (int i = 0; i < 2; ++i) {
        optStatus[i] = new QRadioButton(QString::fromLatin1(statusCaptions[i]), fraEdit);
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        status->addWidget(optStatus[i]);
    }
    status->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Status"), fraEdit), row, 0);
    grid->addLayout(status, row++, 1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), fraEdit);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraEdit);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    editButtons->addWidget(cmdSave);
    editButtons->addWidget(cmdCancel);
    grid->addLayout(editButtons, row, 0, 1, 3);
    editLayout->addWidget(fraEdit);
    editLayout->addStretch();
    tabBuildFile->addTab(editPage, QStringLiteral("E&dit/Add"));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("fraOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    const char* const captions[5] = {"&Add", "&Edit", "&Refresh", nullptr, "&Close"};
    for (int i = 0; i < 5; ++i) {
        if (!captions[i])
            continue;
        cmdOptions[i] = new QPushButton(QString::fromLatin1(captions[i]), options);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setAutoDefault(false);
        optionsLayout->addWidget(cmdOptions[i]);
    }
    optionsLayout->addStretch();
    layout->addWidget(options);
    // None of the buttons is auto-default, so pressing Enter in a box is not taken as a press of
    // Save, Cancel or an option.
    for (QPushButton* b : {cmdSave, cmdCancel})
        b->setAutoDefault(false);

    // Each card type change reloads the list; showEvent blocks this signal while it fills the
    // combo.
    connect(cboCardType, &shell::DataCombo::changed, this, &frmCardDiscountedItems::loadList);
    connect(chkActive, &QCheckBox::clicked, this, &frmCardDiscountedItems::loadList);
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &frmCardDiscountedItems::tabChanged);
    // Clearing itemToOpen_ makes editMode open an empty record through openRecord's clearRecord
    // branch.
    connect(cmdOptions[kAdd], &QPushButton::clicked, this, [this] {
        itemToOpen_.clear();
        showTab(kEditTab);
    });
    // Editing needs an enabled grid with a current row; the item ID comes from column 0 of that
    // row in the model's recordset, trimmed.
    const auto editCurrent = [this] {
        if (!grdListing->isEnabled() || !grdListing->currentIndex().isValid())
            return;
        itemToOpen_ = model_->recordset().valueAt(grdListing->currentIndex().row(), 0).toString().trimmed();
        showTab(kEditTab);
    };
    connect(cmdOptions[kEdit], &QPushButton::clicked, this, editCurrent);
    connect(grdListing, &QTableView::clicked, this, editCurrent);
    connect(cmdOptions[kRefresh], &QPushButton::clicked, this, &frmCardDiscountedItems::loadList);
    connect(cmdOptions[kClose], &QPushButton::clicked, this, &QDialog::close);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { showTab(kListTab); });
    connect(cmdSave, &QPushButton::clicked, this, &frmCardDiscountedItems::save);
    // Leaving the code box runs chooseItem, which acts only while the code is still editable.
    connect(txtCode, &QLineEdit::editingFinished, this, &frmCardDiscountedItems::chooseItem);
}

// Spontaneous shows, such as the window system restoring the window, neither refill the card types
// nor reset the list; only shows made by the program do.
void frmCardDiscountedItems::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        // The combo's signals are blocked during the fill so that changed does not trigger a list
        // load here; loadList runs once below.
        const QSignalBlocker quiet(cboCardType);
        shell::LoadCardType(*cboCardType);
    } catch (const inv::Error& e) {
        // A failed card type load is reported, but the list is still loaded with whatever key the
        // combo text gives.
        ui::showMessage(e.description());
    }
    itemToOpen_.clear();
    loadList();
}

// Every way of closing (Close, the close box, Esc) ends here.
void frmCardDiscountedItems::done(int result) {
    activeConnection_ = nullptr;
    try {
        shell::SaveUserLog(QStringLiteral("Close Card Discounted Items"));
    } catch (const inv::Error&) {
        // The window closes whether or not its audit row could be written.
    }
    QDialog::done(result);
}

// The key is taken from the combo's display text through pickListKey; QString::toInt yields 0 when
// that key is not a number.
int frmCardDiscountedItems::cardTypeID() const { return database::pickListKey(cboCardType->text()).toInt(); }

void frmCardDiscountedItems::loadList() {
    const ui::BusyCursor busy;
    try {
        db::Recordset rows = database::sp_Inv_LoadDiscountedItems(session::SQLConnection(), cardTypeID(),
                                                                  chkActive->isChecked());
        // hasRows_ is set before the model takes the rows, because listMode and tabChanged use it
        // to gate the grid, Edit, Refresh and the edit tab.
        hasRows_ = !rows.isEmpty();
        model_->setRecordset(std::move(rows));
        model_->setFormat(QStringLiteral("<Code|<Product Name|<Time Period|<1st Period Discount|>2nd Period Discount"
                                         "|<Status|<Quantity"));
        // Seven widths in twips, one for each column named in the format above, in the same order.
        const int widths[7] = {1000, 3000, 2000, 3000, 2000, 2000, 1000};
        for (int column = 0; column < 7; ++column)
            grdListing->setColumnWidth(column, ui::twipsToPixels(widths[column]));
    } catch (const inv::Error& e) {
        // On failure the grid is emptied and hasRows_ is cleared, so list mode disables the grid,
        // Edit and Refresh.
        hasRows_ = false;
        model_->clear();
        ui::showMessage(e.description());
    }
    // Every load ends on the list tab in list mode; listMode runs a second time here after showTab
    // has already reached it through tabChanged.
    showTab(kListTab);
    listMode();
}

// tabByButton_ marks the switch as made by the program, so tabChanged lets it reach the edit tab
// even with no rows. When the tab is already current, setCurrentIndex emits no currentChanged, so
// tabChanged is called directly to rerun the mode and editMode's record opening.
void frmCardDiscountedItems::showTab(int tab) {
    tabByButton_ = true;
    if (tabBuildFile->currentIndex() == tab)
        tabChanged(tab);
    else
        tabBuildFile->setCurrentIndex(tab);
    tabByButton_ = false;
}

void frmCardDiscountedItems::tabChanged(int tab) {
    if (tab == kEditTab && !tabByButton_ && !hasRows_) {
        // Without rows the edit tab is reached only through Add.
        const QSignalBlocker quiet(tabBuildFile);
        // The switch back is made with signals blocked, so it emits no currentChanged and the mode
        // is not rerun.
        tabBuildFile->setCurrentIndex(kListTab);
        return;
    }
    if (tab == kListTab)
        listMode();
    else
        editMode();
}

// Add and Close are always enabled; the grid, Edit and Refresh only when there are rows. The edit
// frame is disabled, which also makes chooseItem ignore the code box.
void frmCardDiscountedItems::listMode() {
    grdListing->setEnabled(hasRows_);
    cmdOptions[kAdd]->setEnabled(true);
    cmdOptions[kEdit]->setEnabled(hasRows_);
    cmdOptions[kRefresh]->setEnabled(hasRows_);
    cmdOptions[kClose]->setEnabled(true);
    fraEdit->setEnabled(false);
    chkActive->setEnabled(true);
    if (grdListing->isEnabled())
        grdListing->setFocus();
}

// While editing only Close stays usable. The record is opened from itemToOpen_, and the code box
// gets focus only if openRecord left it editable.
void frmCardDiscountedItems::editMode() {
    grdListing->setEnabled(false);
    for (int i : {kAdd, kEdit, kRefresh})
        cmdOptions[i]->setEnabled(false);
    cmdOptions[kClose]->setEnabled(true);
    fraEdit->setEnabled(true);
    chkActive->setEnabled(false);
    openRecord(itemToOpen_);
    if (!txtCode->isReadOnly())
        txtCode->setFocus();
}

// Resets held_ so that the next save adds a new discount, then fills the defaults: packing 1, the
// four terms 0, status Active, and an editable code.
void frmCardDiscountedItems::clearRecord() {
    held_.reset();
    for (QLineEdit* b : {txtCode, txtProductName, txtProductDesc, txtSupplierName, txtListCost, txtAverageCost,
                         txtUOMDesc, txtProductClass, txtManufacturer})
        b->clear();
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* b : {txtMonths, txtFDiscount, txtSDiscount, txtQuantity})
        b->setText(QStringLiteral("0"));
    optStatus[0]->setChecked(true);
    txtCode->setReadOnly(false);
    txtCode->setFocusPolicy(Qt::StrongFocus);
}

// Returns true only when the card type already has a discount for the item; in that case it keeps
// the held discount, locks the code and fills the boxes from the search result. An empty ID clears
// the record. An ID that is not found returns false and leaves the boxes untouched. Errors are
// shown and return false.
bool frmCardDiscountedItems::openRecord(const QString& itemID) {
    if (itemID.trimmed().isEmpty()) {
        clearRecord();
        return false;
    }
    try {
        const auto found = database::sp_Inv_SearchDiscountedItem(session::SQLConnection(), itemID, cardTypeID());
        if (!found)
            return false;
        // held_ is read with the item ID the search returned rather than the typed text, so its
        // key is the one save later compares.
        held_ = heldCardDiscount(session::SQLConnection(), cardTypeID(), found->terms.itemID);
        txtCode->setReadOnly(true);
        txtCode->setFocusPolicy(Qt::NoFocus);
        txtCode->setText(found->terms.itemID);
        txtProductName->setText(found->itemName);
        txtProductDesc->setText(found->itemDesc);
        txtSupplierName->setText(found->supplier);
        txtListCost->setText(shell::formatNumber(found->listCost, u"#,##0.0000"));
        txtUOMDesc->setText(found->unitOfMeasure);
        txtPacking->setText(QString::number(found->packing));
        txtProductClass->setText(found->itemClassificationName);
        txtManufacturer->setText(found->manufacturer);
        txtMonths->setText(QString::number(found->terms.timePeriod));
        txtFDiscount->setText(decimalText(found->terms.firstDiscount));
        txtSDiscount->setText(decimalText(found->terms.secondDiscount));
        txtQuantity->setText(decimalText(found->terms.quantity));
        // Status 0 selects Active; any other value selects Inactive.
        optStatus[found->terms.itemStatus == 0 ? 0 : 1]->setChecked(true);
        return true;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return false;
    }
}

// Acts only on a new record while the edit frame is enabled. The typed text is first turned into
// an item ID by bar code lookup and then checked in the item master; an unknown item keeps focus
// in the code box.
void frmCardDiscountedItems::chooseItem() {
    if (txtCode->isReadOnly() || !fraEdit->isEnabled())
        return;
    if (txtCode->text().trimmed().isEmpty()) {
        txtProductName->clear();
        return;
    }
    try {
        txtCode->setText(shell::GetItemIDByBarcode(txtCode->text().trimmed()));
        business::clsItemMaster master;
        master.setActiveConnection(&session::SQLConnection());
        if (!master.SearchItem(txtCode->text())) {
            txtCode->setFocus();
            return;
        }
        // An item the card type already has opens as an existing discount. Declining the update
        // unlocks the code box for another item, while the boxes and held_ keep the opened
        // discount.
        if (openRecord(master.ItemID())) {
            if (!ui::askYesNo(QStringLiteral("This item is already available in this Card location. Do you want to "
                                             "update this item ?"))) {
                txtCode->setReadOnly(false);
                txtCode->setFocusPolicy(Qt::StrongFocus);
                txtCode->setFocus();
            }
            return;
        }
        // A new item starts a fresh held discount for the current card type, and its details come
        // from the item master; the term boxes keep their current values.
        held_ = newCardDiscount(cardTypeID(), master.ItemID());
        txtCode->setText(master.ItemID());
        txtProductName->setText(master.ItemName());
        txtProductDesc->setText(master.ItemDesc());
        txtSupplierName->setText(master.Supplier()->SupplierName());
        txtPacking->setText(QString::number(master.Packing()));
        txtUOMDesc->setText(master.UnitOfMeasure()->Description());
        txtListCost->setText(shell::formatNumber(master.ListCost(), u"#,##0.0000"));
        txtAverageCost->setText(shell::formatNumber(master.AverageCost(), u"#,##0.0000"));
        txtProductClass->setText(master.ItemClass()->Description());
    } catch (const inv::Error&) {
        txtCode->setFocus();
    }
}

void frmCardDiscountedItems::save() {
    // An empty code saves nothing and shows no message.
    if (txtCode->text().trimmed().isEmpty())
        return;
    // readCardDiscount checks the typed terms and returns either the discount to save or a message
    // to show.
    const auto read = readCardDiscount({.cardTypeKey = database::pickListKey(cboCardType->text()),
                                        .code = txtCode->text(),
                                        .months = txtMonths->text(),
                                        .firstDiscount = txtFDiscount->text(),
                                        .secondDiscount = txtSDiscount->text(),
                                        .quantity = txtQuantity->text(),
                                        .active = optStatus[0]->isChecked()});
    if (const auto* message = std::get_if<QString>(&read)) {
        ui::showMessage(*message, ui::Icon::Warning);
        return;
    }
    bool added = false;
    try {
        const ui::BusyCursor busy;
        const auto& discount = std::get<database::CardDiscount>(read);
        // A discount the window did not read (another card or code since) is one it adds.
        if (!held_ || held_->key() != db::Params{discount.cardTypeID, discount.itemID})
            held_ = newCardDiscount(discount.cardTypeID, discount.itemID);
        // saveCardDiscount reports whether the row was added rather than updated, which chooses
        // the message below.
        added = saveCardDiscount(session::SQLConnection(), *held_, discount);
    } catch (const inv::Error& e) {
        ui::showMessage(QStringLiteral("The discount was not saved.\n\n") + e.description(), ui::Icon::Critical);
        return;
    }
    ui::showMessage(added ? QStringLiteral("Item has been successfully added.")
                          : QStringLiteral("Item has been successfully updated."),
                    ui::Icon::Information);
    // After a save the list reloads, and the window returns to the list tab.
    loadList();
}

}  // namespace product_master
