/*
 * Builds the product master's record frame on the shared Build File window, loads a product into
 * its boxes, checks fields as they are left, and saves. The constructor builds the frame; opened()
 * writes the audit, applies rights and fills the pick lists; listingRows feeds the list.
 * fillRecord remembers the shown figures in loadedProduct_ and the held product in held_.
 * saveRecord compares entry() with loadedProduct_, so changed prices go through the
 * frmPriceIncrease check before saveProduct stores the product.
 */
#include "product_master/frmBuildProduct.h"

#include "business/clsGroupType.h"
#include "business/clsItemMaster.h"
#include "business/clsSupplier.h"
#include "business/clsUnitOfMeasure.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/BoxChecks.h"
#include "product_master/BoxNumbers.h"
#include "product_master/frmPriceIncrease.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "product_master/ProductWindowLayout.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/ReportOutput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace product_master {

using shell::addRow;
using shell::newBox;

namespace {

// The widths of the item master list's first columns.
shell::BuildFileLayout withMasterListColumns(shell::BuildFileLayout layout) {
    // Twips for the first seven list columns; this replaces whatever columnTwips the given layout
    // held.
    layout.columnTwips = {1000, 2000, 3000, 2000, 3000, 2000, 2000};
    return layout;
}

// Clears an exclusive group of options.
void clearChoice(QButtonGroup* group) {
    // An exclusive group keeps one button checked at all times, so exclusivity is switched off
    // while every button is unchecked and then switched back on.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

// A client area of 15900 by 10500 twips, with the shared product-window settings.
frmBuildProduct::frmBuildProduct(QWidget* parent)
    : frmBuildProduct(productWindowLayout(QStringLiteral("frmBuildProduct"),
                                          QStringLiteral("Build File (Product File)"), {15900, 10500}),
                      parent) {}

frmBuildProduct::frmBuildProduct(shell::BuildFileLayout layout, QWidget* parent)
    : BuildFileWindow(withMasterListColumns(std::move(layout)), parent) {
    // Capitals are applied after the frame is built, so every line edit created in
    // buildRecordFrame is covered.
    buildRecordFrame();
    typeInCapitals(*fraEdit);
}

void frmBuildProduct::buildRecordFrame() {
    QWidget* f = fraEdit;
    // The left grid takes three parts of the width and the right column takes two.
    auto* columns = new QHBoxLayout;
    recordArea()->addLayout(columns);
    auto* left = new QGridLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    txtCode = newBox(f, "txtCode", 20, true);
    txtOldItemID = newBox(f, "txtOldItemID", 20);
    txtGLCode = newBox(f, "txtGLCode", 20);
    txtProductName = newBox(f, "txtProductName", 100);
    txtProductDesc = newBox(f, "txtProductDesc", 50);
    txtBrandName = newBox(f, "txtBrandName", 50);
    txtSupplierCode = newBox(f, "txtSupplierCode", 10);
    txtSupplierName = newBox(f, "txtSupplierName", 0, true);
    txtManufacturer = newBox(f, "txtManufacturer", 10);
    txtManufacturerName = newBox(f, "txtManufacturerName", 0, true);
    txtPacking = newBox(f, "txtPacking", 6);
    txtDownTime = newBox(f, "txtDownTime", 6);
    txtMarkupIn = newBox(f, "txtMarkupIn", 6);
    txtMarkupOut = newBox(f, "txtMarkupOut", 6);
    txtListCost = newBox(f, "txtListCost", 11);
    txtAverageCost = newBox(f, "txtAverageCost", 12);
    txtUOMCode = newBox(f, "txtUOMCode", 6);
    txtUOMDesc = newBox(f, "txtUOMDesc", 0, true);
    txtGroupCode = newBox(f, "txtGroupCode", 6);
    txtGroupDescription = newBox(f, "txtGroupDescription", 0, true);
    txtBarCode = newBox(f, "txtBarCode", 20);
    txtGenericName = newBox(f, "txtGenericName", 0, true);
    txtGenericClass = newBox(f, "txtGenericClass", 0, true);
    // These short code and number boxes are capped at 100 pixels wide, so the longer name boxes on
    // their rows take the spare width.
    for (QLineEdit* box : {txtCode, txtOldItemID, txtSupplierCode, txtManufacturer, txtPacking, txtDownTime,
                           txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtUOMCode, txtGroupCode})
        box->setMaximumWidth(100);
    txtOldItemID->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    txtGLCode->setFocusPolicy(Qt::ClickFocus);
    // Button index is the same lookup index that checkCodeBox uses: 0 supplier, 1 unit of measure,
    // 2 manufacturer, 3 group type. With autoDefault off, pressing Enter in a box does not click a
    // search button.
    for (int i = 0; i < 4; ++i) {
        cmdSearch[i] = new QPushButton(QStringLiteral("..."), f);
        cmdSearch[i]->setObjectName(QStringLiteral("cmdSearch_%1").arg(i));
        cmdSearch[i]->setAutoDefault(false);
        cmdSearch[i]->setMaximumWidth(28);
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { searchButton(i); });
    }
    cboClass = new shell::DataCombo(f);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboCategory = new shell::DataCombo(f);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboSubClass = new shell::DataCombo(f);
    cboSubClass->setObjectName(QStringLiteral("cboSubClass"));

    // shell::newStatusRow fills optStatus; clearRecord, fillRecord and entry() all rely on
    // optStatus[0] meaning Active.
    QWidget* status = shell::newStatusRow(f, optStatus);

    int row = 0;
    // row++ numbers the grid rows 0 to 16 in the order they are listed.
    addRow(left, row++, 0, QStringLiteral("Product Code"), {txtCode, new QLabel(QStringLiteral("Old Code")), txtOldItemID});
    addRow(left, row++, 0, QStringLiteral("Account Code"), {txtGLCode});
    addRow(left, row++, 0, QStringLiteral("Product Name"), {txtProductName});
    addRow(left, row++, 0, QStringLiteral("Description"), {txtProductDesc});
    addRow(left, row++, 0, QStringLiteral("Brand Name"), {txtBrandName});
    addRow(left, row++, 0, QStringLiteral("Supplier"), {txtSupplierCode, cmdSearch[0], txtSupplierName});
    addRow(left, row++, 0, QStringLiteral("Manufacturer"), {txtManufacturer, cmdSearch[2], txtManufacturerName});
    addRow(left, row++, 0, QStringLiteral("Packing"), {txtPacking, new QLabel(QStringLiteral("Down Time")), txtDownTime});
    addRow(left, row++, 0, QStringLiteral("Markup: In-patient"),
           {txtMarkupIn, new QLabel(QStringLiteral("%  Out-patient")), txtMarkupOut, new QLabel(QStringLiteral("%"))});
    addRow(left, row++, 0, QStringLiteral("List Cost"), {txtListCost, new QLabel(QStringLiteral("Average Cost")), txtAverageCost});
    addRow(left, row++, 0, QStringLiteral("Unit of Measure"), {txtUOMCode, cmdSearch[1], txtUOMDesc});
    addRow(left, row++, 0, QStringLiteral("Group Type"), {txtGroupCode, cmdSearch[3], txtGroupDescription});
    addRow(left, row++, 0, QStringLiteral("Bar Code"), {txtBarCode});
    addRow(left, row++, 0, QStringLiteral("Product Class"), {cboClass});
    addRow(left, row++, 0, QStringLiteral("Category"), {cboCategory});
    addRow(left, row++, 0, QStringLiteral("Sub Class"), {cboSubClass});
    addRow(left, row++, 0, QStringLiteral("Status"), {status});

    auto* tagging = new QGroupBox(f);
    tagging->setObjectName(QStringLiteral("fraTagging"));
    auto* taggingLine = new QHBoxLayout(tagging);
    const char* taggingCaptions[] = {"Essential", " Non-Critical", "Critical"};
    // The tagging options are not in a button group. They are exclusive only because they share
    // the group box as parent, and Critical is the default.
    for (int i = 0; i < 3; ++i) {
        optTagging[i] = new QRadioButton(QString::fromLatin1(taggingCaptions[i]), tagging);
        optTagging[i]->setObjectName(QStringLiteral("optTagging_%1").arg(i));
        taggingLine->addWidget(optTagging[i]);
    }
    optTagging[2]->setChecked(true);
    right->addWidget(tagging);

    fraMedicare = new QGroupBox(QStringLiteral("&Medicare Type"), f);
    fraMedicare->setObjectName(QStringLiteral("fraMedicare"));
    auto* medicare = new QVBoxLayout(fraMedicare);
    auto* types = new QHBoxLayout;
    medicareTypes_ = new QButtonGroup(this);
    const char* typeCaptions[] = {"RB", "PH", "NM", "OT"};
    for (int i = 0; i < 4; ++i) {
        optMT[i] = new QRadioButton(QString::fromLatin1(typeCaptions[i]), fraMedicare);
        optMT[i]->setObjectName(QStringLiteral("optMT_%1").arg(i));
        // Each button's group id equals its optMT index, which is also the index into
        // GetMedicareType's codes.
        medicareTypes_->addButton(optMT[i], i);
        types->addWidget(optMT[i]);
    }
    medicare->addLayout(types);
    fraOT = new QGroupBox(fraMedicare);
    fraOT->setObjectName(QStringLiteral("fraOT"));
    auto* categories = new QHBoxLayout(fraOT);
    medicareCategories_ = new QButtonGroup(this);
    const char* categoryCaptions[] = {"XR/LB", "Supplies", "Others"};
    for (int i = 0; i < 3; ++i) {
        optOT[i] = new QRadioButton(QString::fromLatin1(categoryCaptions[i]), fraOT);
        optOT[i]->setObjectName(QStringLiteral("optOT_%1").arg(i));
        medicareCategories_->addButton(optOT[i], i);
        categories->addWidget(optOT[i]);
    }
    medicare->addWidget(fraOT);
    right->addWidget(fraMedicare);
    // idToggled fires both for the button turning off and the one turning on, so reacting only to
    // "on" runs medicareTypeChosen once per change.
    connect(medicareTypes_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            medicareTypeChosen();
    });
    // No type is checked at first, so the category frame starts disabled.
    fraOT->setEnabled(false);

    chkSD = shell::newCheck(f, "chkSD", QStringLiteral("&Senior Citizen Discount"));
    chkBP = shell::newCheck(f, "chkBP", QStringLiteral("&By Product"));
    chkEndorse = shell::newCheck(f, "chkEndorse", QStringLiteral("Endorsement Medicine?"));
    chkLOT = shell::newCheck(f, "chkLOT", QStringLiteral("&With LOT Number"));
    // The LOT check is hidden but still placed in the grid, and fillRecord and entry() still read
    // and write it.
    chkLOT->setVisible(false);
    chkIncludeInMaster = shell::newCheck(f, "chkIncludeInMaster", QStringLiteral("Include in Master Inventory Report"));
    // Two to a line, so that the edit tab fits the workspace of a small screen.
    auto* flags = new QGridLayout;
    int flag = 0;
    for (QCheckBox* box : {chkSD, chkBP, chkEndorse, chkIncludeInMaster, chkLOT}) {
        // Two to a row: SD at 0,0, BP at 0,1, Endorse at 1,0, Include in Master at 1,1, and the
        // hidden LOT at 2,0.
        flags->addWidget(box, flag / 2, flag % 2);
        ++flag;
    }
    right->addLayout(flags);

    fraCorner = new QGroupBox(QStringLiteral("Manufacturer's Corner"), f);
    fraCorner->setObjectName(QStringLiteral("fraCorner"));
    auto* corner = new QGridLayout(fraCorner);
    auto* discount = new QWidget(fraCorner);
    auto* discountLine = new QHBoxLayout(discount);
    discountLine->setContentsMargins(0, 0, 0, 0);
    optPercent = new QRadioButton(QStringLiteral("Percentage"), discount);
    optPercent->setObjectName(QStringLiteral("optPercent"));
    optAmount = new QRadioButton(QStringLiteral("Amount"), discount);
    optAmount->setObjectName(QStringLiteral("optAmount"));
    // Percent and Amount share the discount widget as parent, so they exclude each other; Percent
    // is the default.
    optPercent->setChecked(true);
    txtValue = newBox(fraCorner, "txtValue", 12);
    txtValue->setMinimumWidth(90);
    discountLine->addWidget(optPercent);
    discountLine->addWidget(optAmount);
    dtpExpiry = new ui::DateBox(fraCorner);
    dtpExpiry->setObjectName(QStringLiteral("dtpExpiry"));
    dtpExpiry->setCalendarPopup(true);
    dtpExpiry->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtFixedPrice = newBox(fraCorner, "txtFixedPrice", 12);
    txtFixedCharge = newBox(fraCorner, "txtFixedCharge", 12);
    txtFixedEmp = newBox(fraCorner, "txtFixedEmp", 12);
    txtQty = newBox(fraCorner, "txtQty", 12);
    // Letters and digits only, of any length; an empty box passes.
    txtQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtQty));
    int cornerRow = 0;
    addRow(corner, cornerRow++, 0, QStringLiteral("DISCOUNT"), {discount, txtValue});
    addRow(corner, cornerRow++, 0, QStringLiteral("Expiry Date"), {dtpExpiry});
    addRow(corner, cornerRow++, 0, QStringLiteral("FIXED PRICE: Cash"), {txtFixedPrice});
    addRow(corner, cornerRow++, 0, QStringLiteral("Charge"), {txtFixedCharge});
    addRow(corner, cornerRow++, 0, QStringLiteral("Employee"), {txtFixedEmp});
    addRow(corner, cornerRow++, 0, QStringLiteral("QTY ALLOWED"), {txtQty});
    right->addWidget(fraCorner);
    // The generic under the corner, for the same reason.
    auto* generic = new QGridLayout;
    addRow(generic, 0, 0, QStringLiteral("Generic Name"), {txtGenericName});
    addRow(generic, 1, 0, QStringLiteral("Therapeutic Class"), {txtGenericClass});
    right->addLayout(generic);
    right->addStretch();

    // Checks run as each field is left; those of the numbers run again before a save.
    numberBoxes_.add(*txtPacking, 0, QStringLiteral("1"));
    numberBoxes_.add(*txtDownTime, 2, QStringLiteral("0.00"));
    numberBoxes_.add(*txtMarkupIn, 2, QStringLiteral("0"));
    numberBoxes_.add(*txtMarkupOut, 2, QStringLiteral("0"));
    numberBoxes_.add(*txtListCost, 5, QStringLiteral("0"));
    numberBoxes_.add(*txtValue, 2, QStringLiteral("0"));
    checkOnLeaveAndSave(*txtPacking, [this] {
        const std::optional<double> packing = numberIn(txtPacking->text());
        // Packing is refused above 32767 before the general number check runs, which matches the
        // range that entry() clamps to. For example, 40000 shows the message and fails the leave.
        if (packing && *packing > 32767) {
            ui::showMessage(QStringLiteral("Invalid Packing..."), ui::Icon::Information);
            return false;
        }
        return numberBoxes_.check(*txtPacking, QStringLiteral("Invalid Packing..."));
    });
    checkOnLeaveAndSave(*txtDownTime,
                        [this] { return numberBoxes_.check(*txtDownTime, QStringLiteral("Invalid entry...")); });
    checkOnLeaveAndSave(*txtMarkupIn, [this] {
        return numberBoxes_.check(*txtMarkupIn, QStringLiteral("Invalid In-patient Markup..."));
    });
    checkOnLeaveAndSave(*txtMarkupOut, [this] {
        return numberBoxes_.check(*txtMarkupOut, QStringLiteral("Invalid Out-patient Markup..."));
    });
    checkOnLeaveAndSave(*txtListCost,
                        [this] { return numberBoxes_.check(*txtListCost, QStringLiteral("Invalid entry...")); });
    checkOnLeaveAndSave(*txtValue, [this] {
        // An empty discount box passes without any number check.
        return txtValue->text().trimmed().isEmpty() ||
               numberBoxes_.check(*txtValue, QStringLiteral("Invalid Discount Rate/Amount."));
    });
    for (int index : {0, 1, 2, 3}) {
        QLineEdit* box = index == 0 ? txtSupplierCode : index == 1 ? txtUOMCode : index == 2 ? txtManufacturer : txtGroupCode;
        // These boxes use the same index as the search buttons, so checkCodeBox can map an index
        // to its code and name boxes.
        shell::ValidateOnLeave(*box, [this, index] { return checkCodeBox(index); });
    }
    shell::ValidateOnLeave(*txtBarCode, [this] {
        // When IsBarcodeAssigned reports true for the typed code against the current product code,
        // the box is cleared and leaving fails.
        if (!shell::IsBarcodeAssigned(txtBarCode->text().trimmed(), txtCode->text().trimmed()))
            return true;
        txtBarCode->clear();
        return false;
    });
    shell::ValidateOnLeave(*dtpExpiry, [this] {
        // This only warns: the check always returns true, so a past date with a discount can still
        // be saved.
        if (!txtValue->text().trimmed().isEmpty() && dtpExpiry->date() <= QDate::currentDate())
            ui::showMessage(QStringLiteral("Discount Expiry Date must be later than today."),
                            ui::Icon::Information);
        return true;
    });
}

void frmBuildProduct::writeAudit(const QString& action) { shell::SaveUserLog(action); }

void frmBuildProduct::opened() {
    // The opening audit runs through runAction, and rights are applied before the pick lists load.
    runAction([this] { writeAudit(QStringLiteral("Open Master File")); });
    applyRights();
    dtpExpiry->setDate(QDate::currentDate());
    loadPickLists();
}

void frmBuildProduct::closing() { writeAudit(QStringLiteral("Close Master File")); }

void frmBuildProduct::applyRights() {
    // Each box's enabled state follows its own menu right; DisableControl combines the same rights
    // again later.
    const shell::MenuRights& rights = shell::gMenuRights;
    txtMarkupIn->setEnabled(rights.isMasterIPM);
    txtMarkupOut->setEnabled(rights.isMasterOPM);
    txtListCost->setEnabled(rights.isMasterLC);
    txtAverageCost->setEnabled(rights.isMasterAC);
    txtPacking->setEnabled(rights.isMasterPacking);
}

void frmBuildProduct::loadPickLists() {
    // A null list means that pick list is skipped. Category and Sub Class are only loaded when
    // showsCategories() is true.
    const struct {
        shell::DataCombo* list;
        const char* sql;
        const char* field;
    } lists[] = {
        {cboClass,
         "SELECT COALESCE(ItemClassificationName, '') AS ItemClassificationName FROM tbInvClassification "
         "WHERE Status IS NULL OR Status <> 'I' ORDER BY ItemClassificationName",
         "ItemClassificationName"},
        {showsCategories() ? cboCategory : nullptr,
         "SELECT COALESCE(Category, '') AS ItemCategory FROM tbInvCategory WHERE Active = 'A' ORDER BY Category",
         "ItemCategory"},
        {showsCategories() ? cboSubClass : nullptr,
         "SELECT COALESCE(SubClassDesc, '') AS SubClassDesc FROM tbInvSubClass WHERE Status = 'A' ORDER BY SubClassDesc",
         "SubClassDesc"},
    };
    // Each list gets its field name before its rows, and each list loads in its own runAction
    // call.
    for (const auto& l : lists) {
        if (!l.list)
            continue;
        runAction([&] {
            l.list->setListField(QString::fromLatin1(l.field));
            l.list->setRowSource(connection().open(QString::fromLatin1(l.sql)));
        });
    }
}

// An empty filter; listingRows fills in the search text, the inactive flag and the sort order on
// top of it.
MasterListingFilter frmBuildProduct::listingFilter() const { return {}; }

db::Recordset frmBuildProduct::listingRows(const QString& searchText) {
    MasterListingFilter filter = listingFilter();
    filter.searchText = searchText;
    // When chkActive is checked, the list shows only inactive products.
    filter.inactiveOnly = chkActive->isChecked();
    // Sort index 1 sorts the list by description; any other index does not.
    filter.byDescription = sortIndex() == 1;
    return loadMasterListing(connection(), filter);
}

void frmBuildProduct::printListing() {
    shell::OpenReport(report::reportPath(QStringLiteral("rptInventMaster.rpt")), {});
    shell::ShowReport(false, QStringLiteral("Inventory Master File"));
}

void frmBuildProduct::enterRecordPage() {
    // Focus only goes to the name box when it can take it. When supplierOnly_ is set,
    // DisableControl(false) locks the listed controls. txtSupplierCode is not among them, so it
    // stays editable.
    loadRecord();
    if (txtProductName->isEnabled() && txtProductName->isVisible())
        txtProductName->setFocus();
    DisableControl(!supplierOnly_);
}

void frmBuildProduct::clearRecord() {
    // "New" marks an unsaved product; changeSupplier refuses this code.
    txtCode->setText(QStringLiteral("New"));
    for (QLineEdit* box : {txtOldItemID, txtProductName, txtProductDesc, txtBrandName, txtSupplierCode,
                           txtSupplierName, txtManufacturer, txtManufacturerName, txtUOMCode, txtUOMDesc,
                           txtGroupCode, txtGroupDescription, txtBarCode, txtGenericName, txtGenericClass,
                           txtFixedPrice, txtFixedCharge, txtFixedEmp})
        box->clear();
    // New products start with packing 1 and every other number box at "0".
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* box : {txtDownTime, txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtValue, txtQty})
        box->setText(QStringLiteral("0"));
    for (shell::DataCombo* list : {cboClass, cboCategory, cboSubClass})
        list->setText(QString());
    optStatus[0]->setChecked(true);
    for (QCheckBox* box : {chkSD, chkBP, chkEndorse, chkLOT})
        box->setChecked(false);
    dtpExpiry->setDate(QDate::currentDate());
    // Both are reset, so a save of a new product compares with zero figures and fetches its held
    // product at save time.
    loadedProduct_ = LoadedProduct{};
    held_.reset();
}

bool frmBuildProduct::fillRecord(const QString& code) {
    // held_ is fetched before the item loads, so it stays set even when LoadItem fails and false
    // is returned.
    held_ = heldProduct(connection(), code);
    business::clsItemMaster item;
    item.setActiveConnection(&connection());
    // On a failed load, no box is changed.
    if (!item.LoadItem(code.trimmed()))
        return false;
    txtCode->setText(item.ItemID());
    txtOldItemID->setText(item.OldItemID().trimmed());
    txtGLCode->setText(item.GLCode());
    txtProductName->setText(item.ItemName());
    txtProductDesc->setText(item.ItemDesc());
    txtBrandName->setText(item.BrandName());
    txtSupplierCode->setText(item.Supplier()->SupplierID());
    txtSupplierName->setText(item.Supplier()->SupplierName());
    txtManufacturer->setText(item.Manufacturer()->SupplierID());
    txtManufacturerName->setText(item.Manufacturer()->SupplierName());
    txtPacking->setText(QString::number(item.Packing()));
    txtDownTime->setText(plainText(item.DownTime()));
    txtMarkupIn->setText(plainText(item.MarkupIn()));
    txtMarkupOut->setText(plainText(item.MarkupOut()));
    txtListCost->setText(plainText(item.ListCost()));
    txtAverageCost->setText(plainText(item.AverageCost()));
    const int unit = item.UnitOfMeasure()->Code();
    // A unit code of 0 is shown as an empty box, and entry() turns an empty box back into 0.
    txtUOMCode->setText(unit == 0 ? QString() : QString::number(unit));
    txtUOMDesc->setText(item.UnitOfMeasure()->Description());
    const int group = item.GroupDescription()->Code();
    txtGroupCode->setText(group == 0 ? QString() : QString::number(group));
    txtGroupDescription->setText(item.GroupDescription()->Description());
    txtBarCode->setText(item.BarCode());
    cboClass->setText(item.ItemClass()->Description());
    cboCategory->setText(item.ClassCategory()->Description());
    cboSubClass->setText(item.ClassSub()->Description());
    // Item status 1 selects Inactive; any other value selects Active.
    optStatus[item.ItemStatus() == 1 ? 1 : 0]->setChecked(true);
    txtGenericName->setText(item.Generic()->GenericName());
    txtGenericClass->setText(item.Generic()->Classification());
    chkSD->setChecked(item.SeniorCitizenDiscount());
    chkBP->setChecked(item.WithByProduct());
    // Only an endorsement value of "O" checks the box.
    chkEndorse->setChecked(item.EndorseMedicine() == QLatin1String("O"));
    chkLOT->setChecked(item.WithLotNumber());
    selectMedicare(item.MedicareType(), item.MedicareCategory());
    // An unparsable amount counts as zero. A non-zero amount wins: amount "0" with percent "5"
    // selects Percentage and shows 5.
    const inv::Decimal amount = inv::Decimal::parse(item.MacDiscAmount()).value_or(inv::Decimal());
    const inv::Decimal percent = inv::Decimal::parse(item.MacDiscPercent()).value_or(inv::Decimal());
    (!amount.isZero() ? optAmount : optPercent)->setChecked(true);
    txtValue->setText(plainText(!amount.isZero() ? amount : percent));
    // A date string that does not match kExpiryDateFormat gives an invalid QDate for the box.
    dtpExpiry->setDate(QDate::fromString(item.ExpiryDate(), business::kExpiryDateFormat));
    txtFixedPrice->setText(plainText(item.FixedPrice()));
    txtFixedCharge->setText(plainText(item.FixedCharge()));
    txtFixedEmp->setText(plainText(item.FixedEmp()));
    txtQty->setText(plainText(item.Quantity()));
    // The master-report flag is only read when the site rule keeps it; otherwise the box keeps its
    // previous state.
    if (session::current().gSiteRules.keepsMasterReportFlag())
        chkIncludeInMaster->setChecked(
            session::SQLConnection()
                .scalar(QStringLiteral("SELECT COALESCE(IncludeInMasterRpt, 0) FROM tbInvMaster WHERE ItemID = ?"),
                        {code.trimmed()})
                .toInt() != 0);
    // The figures as the boxes show them, which a save compares its own with.
    const ProductEntry shown = entry();
    // The figures are taken from entry() rather than from the item, so a later save compares
    // values read from the boxes in the same way.
    loadedProduct_ = {shown.listCost, shown.markupIn, shown.markupOut, shown.packing, shown.discountValue};
    showProduct(connection(), *held_, shown);
    return true;
}

void frmBuildProduct::selectMedicare(const QString& type, const QString& category) {
    // "1" maps to RB, "2" to PH and "3" to OT; any other value, including empty, selects NM, which
    // GetMedicareType saves back as "N".
    const int typeIndex = type == QLatin1String("1")   ? 0
                          : type == QLatin1String("2") ? 1
                          : type == QLatin1String("3") ? 3
                                                       : 2;
    optMT[typeIndex]->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggle, and
    // the category frame must still match the type.
    medicareTypeChosen();
    if (typeIndex == 3)
        optOT[category == QLatin1String("B") ? 1 : category == QLatin1String("C") ? 2 : 0]->setChecked(true);
}

void frmBuildProduct::medicareTypeChosen() {
    const bool other = optMT[3]->isChecked();
    fraOT->setEnabled(other);
    // Leaving OT clears the category, so GetMedicareCategory returns an empty string for the other
    // types.
    if (!other)
        clearChoice(medicareCategories_);
}

QString frmBuildProduct::GetMedicareType() const {
    // Codes are indexed like optMT: RB "1", PH "2", NM "N", OT "3".
    const char* codes[] = {"1", "2", "N", "3"};
    for (int i = 0; i < 4; ++i)
        if (optMT[i]->isChecked())
            return QString::fromLatin1(codes[i]);
    // Returns an empty string when no type is checked.
    return {};
}

QString frmBuildProduct::GetMedicareCategory() const {
    const char* codes[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        if (optOT[i]->isChecked())
            return QString::fromLatin1(codes[i]);
    return {};
}

void frmBuildProduct::DisableControl(bool blnDisable) {
    const shell::MenuRights& rights = shell::gMenuRights;
    // True enables the controls and false disables them.
    const bool enable = blnDisable;
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtGLCode, txtProductName, txtProductDesc, txtManufacturer, cmdSearch[2], txtUOMCode,
             cmdSearch[1], txtDownTime, txtBarCode, cboClass, cboCategory, optStatus[1], optStatus[0],
             chkLOT, chkBP, chkSD, chkEndorse})
        control->setEnabled(enable);
    // Boxes that have a menu right are enabled only when both the argument and their right allow
    // it.
    txtPacking->setEnabled(enable && rights.isMasterPacking);
    txtMarkupIn->setEnabled(enable && rights.isMasterIPM);
    txtMarkupOut->setEnabled(enable && rights.isMasterOPM);
    txtListCost->setEnabled(enable && rights.isMasterLC);
    txtAverageCost->setEnabled(enable && rights.isMasterAC);
}

bool frmBuildProduct::checkCodeBox(int index) {
    QLineEdit* code = index == 0 ? txtSupplierCode : index == 1 ? txtUOMCode : index == 2 ? txtManufacturer : txtGroupCode;
    QLineEdit* name = index == 0 ? txtSupplierName : index == 1 ? txtUOMDesc : index == 2 ? txtManufacturerName : txtGroupDescription;
    // forceLookup_ is used once and cleared here, so only the check that follows a search button
    // is forced.
    const bool force = forceLookup_;
    forceLookup_ = false;
    // An empty box on a normal leave clears the name and passes.
    if (code->text().trimmed().isEmpty() && !force) {
        name->clear();
        return true;
    }
    // A forced lookup searches with an empty string instead of the typed code.
    const QString search = force ? QString() : code->text();
    try {
        if (index == 0 || index == 2) {
            business::clsSupplier supplier;
            supplier.setActiveConnection(&connection());
            if (!supplier.SearchSupplier(search))
                return false;
            // On success, both the code and the name are replaced with the found record's values.
            code->setText(supplier.SupplierID());
            name->setText(supplier.SupplierName());
        } else if (index == 1) {
            business::clsUnitOfMeasure unit;
            unit.setActiveConnection(&connection());
            if (!unit.SearchUOM(search))
                return false;
            code->setText(QString::number(unit.Code()));
            name->setText(unit.Description());
        } else {
            business::clsGroupType group;
            group.setActiveConnection(&connection());
            if (!group.SearchUOM(search))
                return false;
            code->setText(QString::number(group.Code()));
            name->setText(group.Description());
        }
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return false;
    }
    return true;
}

void frmBuildProduct::searchButton(int index) {
    QLineEdit* code = index == 0 ? txtSupplierCode : index == 1 ? txtUOMCode : index == 2 ? txtManufacturer : txtGroupCode;
    // The flag is set before the site-rule return, so when the button opens nothing, the next
    // leave of the supplier box does the forced lookup.
    forceLookup_ = true;
    // Where the supplier's button opens no lookup, the flag waits for the next check.
    if (index == 0 && session::current().gSiteRules.productSupplierButtonOpensNoLookup())
        return;
    if (code->isVisible() && code->isEnabled())
        code->setFocus();
    // Only a successful check moves focus on to the next control in the chain.
    if (checkCodeBox(index))
        code->nextInFocusChain()->setFocus();
}

ProductEntry frmBuildProduct::entry() const {
    ProductEntry e;
    e.itemID = txtCode->text();
    e.itemName = txtProductName->text();
    e.itemDesc = txtProductDesc->text();
    e.brandName = txtBrandName->text();
    e.supplierID = txtSupplierCode->text();
    e.manufacturerID = txtManufacturer->text();
    e.barCode = txtBarCode->text();
    e.glCode = txtGLCode->text();
    e.oldItemID = txtOldItemID->text();
    // Packing is clamped to -32768 through 32767 before the int conversion; for example, 99999
    // becomes 32767.
    e.packing = int(qBound(-32768.0, numberBoxes_.number(*txtPacking).toDouble(), 32767.0));
    e.markupIn = numberBoxes_.number(*txtMarkupIn);
    e.markupOut = numberBoxes_.number(*txtMarkupOut);
    e.listCost = numberBoxes_.number(*txtListCost);
    e.averageCost = numberBoxes_.number(*txtAverageCost);
    e.downTime = numberBoxes_.number(*txtDownTime);
    e.quantity = numberBoxes_.number(*txtQty);
    // An empty code box gives 0, the same value that fillRecord shows as empty.
    e.unitCode = txtUOMCode->text().trimmed().isEmpty() ? 0 : int(numberBoxes_.number(*txtUOMCode).toDouble());
    e.groupCode = txtGroupCode->text().trimmed().isEmpty() ? 0 : int(numberBoxes_.number(*txtGroupCode).toDouble());
    e.className = cboClass->text();
    e.categoryName = cboCategory->text();
    e.subClassName = cboSubClass->text();
    // Inactive whenever Active is not checked.
    e.inactive = !optStatus[0]->isChecked();
    e.endorse = chkEndorse->isChecked();
    e.seniorCitizenDiscount = chkSD->isChecked();
    e.withLotNumber = chkLOT->isChecked();
    e.withByProduct = chkBP->isChecked();
    e.includeInMasterRpt = chkIncludeInMaster->isChecked();
    e.medicareType = GetMedicareType();
    e.medicareCategory = GetMedicareCategory();
    // Tagging codes are E, N and C; the value is empty only when no tagging option is checked.
    e.tagging = optTagging[0]->isChecked()   ? QStringLiteral("E")
                : optTagging[1]->isChecked() ? QStringLiteral("N")
                : optTagging[2]->isChecked() ? QStringLiteral("C")
                                             : QString();
    e.discountKind = optPercent->isChecked() ? DiscountKind::Percent
                     : optAmount->isChecked() ? DiscountKind::Amount
                                              : DiscountKind::None;
    e.discountValue = numberBoxes_.number(*txtValue);
    e.expiryDate = dtpExpiry->date();
    e.fixedPrice = numberBoxes_.number(*txtFixedPrice);
    e.fixedCharge = numberBoxes_.number(*txtFixedCharge);
    e.fixedEmp = numberBoxes_.number(*txtFixedEmp);
    return e;
}

void frmBuildProduct::saveRecord() {
    // A product name is required before anything else is read.
    if (!requireText(txtProductName, QStringLiteral("Invalid Product Name...")))
        return;
    const ProductEntry product = entry();
    SaveRoad road = SaveRoad::Plain;
    // The check dialog is only shown when isPriceChange finds the entry differs from the loaded
    // figures; otherwise the save takes the plain road.
    if (isPriceChange(product, loadedProduct_)) {
        // The new prices proposed from the boxes; the save works out its own from what it saves.
        SellingPrices prices = currentSellingPrices(connection(), product.itemID);
        frmPriceIncrease verification(this);
        verification.setDrugCode(product.itemID.trimmed());
        // Price slots 0 to 7 hold the old list cost and markups, the new list cost and markups,
        // then the current in- and out-patient prices. Slots 8 to 9 hold the new prices, and 10 to
        // 11 hold the old and new packing.
        const QString figures[] = {plainText(loadedProduct_.listCost), plainText(loadedProduct_.markupIn),
                                   plainText(loadedProduct_.markupOut), plainText(product.listCost),
                                   plainText(product.markupIn),        plainText(product.markupOut),
                                   plainText(prices.oldIn),            plainText(prices.oldOut)};
        for (int i = 0; i < 8; ++i)
            verification.txtPrice[i]->setText(figures[i]);
        verification.txtPrice[10]->setText(QString::number(loadedProduct_.packing));
        verification.txtPrice[11]->setText(QString::number(product.packing));
        // computeNewPrices fills in prices.newIn and prices.newOut, which are only shown in the
        // dialog.
        computeNewPrices(connection(), product, loadedProduct_, prices);
        verification.txtPrice[8]->setText(plainText(prices.newIn));
        verification.txtPrice[9]->setText(plainText(prices.newOut));
        ui::showModal(&verification);
        // Option 3 cancels and returns focus to the code box. Option 1 also updates the locations,
        // and any other choice saves the item only.
        if (verification.OptionSave() == 3) {
            txtCode->setFocus();
            return;
        }
        road = verification.OptionSave() == 1 ? SaveRoad::UpdateLocations : SaveRoad::ItemOnly;
    }
    QString code;
    {
        // The busy cursor lasts only for the save; it ends before the list reloads.
        const ui::BusyCursor busy;
        // For a new product, held_ was reset by clearRecord, so it is fetched here for the code
        // being saved.
        if (!held_)
            held_ = heldProduct(connection(), product.itemID);
        code = saveProduct(connection(), *held_, product, loadedProduct_, road);
    }
    // A new product shows the code its save gave it, in the code box and as the list's row.
    txtCode->setText(code);
    // The list is reloaded before selecting, so a newly created code is already in the list when
    // it is selected.
    loadListing();
    selectListed(code);
}

}  // namespace product_master
