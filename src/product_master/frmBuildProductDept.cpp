/*
 * The location product window: its list page shows the items kept at one location, chosen in
 * cboLocation, with rows coloured when below stock level or inactive in the master file. Its edit
 * page shows one location item or takes a new one by looking up a master item by code or barcode.
 * opened() loads the locations and locationChanged() stores the chosen location's ID as the
 * combo's tag. locationID() hands that tag to the listing, the record load and the save.
 * fillRecord() keeps the database row in held_; saveRecord() reads the boxes through readRecord(),
 * checks floor and ceiling, writes through held_ and reloads the list.
 */
#include "product_master/frmBuildProductDept.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/ProductProcedures.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "product_master/BoxNumbers.h"
#include "product_master/LocationItems.h"
#include "product_master/ProductWindowLayout.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/build_file/ListingModel.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"
#include "shell/picklists/PickLists.h"
#include "shell/report_output/ReportOutput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>

namespace product_master {

using shell::addRow;
using shell::newBox;

namespace {

// Pale yellow for items below stock level and pale pink for items inactive in the master file; the
// legends above the list and listingShown() use the same two colours, so the key matches the rows.
const QColor kBelowStockLevel(255, 255, 192);
const QColor kInactiveInMaster(255, 192, 192);

// Without autoFillBackground the label would not paint its palette's Window colour, and the legend
// would show no swatch.
QLabel* legend(const QString& text, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setMargin(3);
    return label;
}

// The product windows' frame with Add, four sort options and the location list's columns.
shell::BuildFileLayout locationTableLayout() {
    // Starts from the shared product window layout and renames New to Add; the four sort captions
    // are in the order LocationSort is indexed by in listingRows().
    shell::BuildFileLayout layout = productWindowLayout(QStringLiteral("frmBuildProductDept"),
                                                        QStringLiteral("Update Product Table ( Location )"),
                                                        {15000, 9300});
    layout.newCaption = QStringLiteral("&Add");
    layout.sortCaptions = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Supplier"),
                           QStringLiteral("Class")};
    // Listing column widths in twips, in the grid's column order.
    layout.columnTwips = {1000, 3000, 2000, 3000, 2000, 2000, 1000, 1000, 1200, 2000, 1200};
    return layout;
}

}  // namespace

// The location combo and the two legends sit above the list; each change of the combo runs
// locationChanged(). The record boxes are built before typeInCapitals is applied to their frame.
frmBuildProductDept::frmBuildProductDept(QWidget* parent)
    : BuildFileWindow(locationTableLayout(), parent) {
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    listTopArea()->addWidget(new QLabel(QStringLiteral("Location")));
    listTopArea()->addWidget(cboLocation, 1);
    listTopArea()->addWidget(legend(QStringLiteral("Below Stock Level"), kBelowStockLevel));
    listTopArea()->addWidget(legend(QStringLiteral("Inactive in Master File"), kInactiveInMaster));
    connect(cboLocation, &shell::DataCombo::changed, this, &frmBuildProductDept::locationChanged);
    buildRecordFrame();
    typeInCapitals(*fraEdit);
}

// The left column shows values taken from the master file; the right column holds this location's
// own prices, levels, limits and options.
void frmBuildProductDept::buildRecordFrame() {
    QWidget* f = fraEdit;
    auto* columns = new QHBoxLayout;
    recordArea()->addLayout(columns);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    txtCode = newBox(f, "txtCode", 20);
    txtProductName = newBox(f, "txtProductName", 0, true);
    txtProductDesc = newBox(f, "txtProductDesc", 0, true);
    txtSupplierName = newBox(f, "txtSupplierName", 0, true);
    txtManufacturer = newBox(f, "txtManufacturer", 0, true);
    txtPacking = newBox(f, "txtPacking", 0, true);
    txtUOMDesc = newBox(f, "txtUOMDesc", 0, true);
    txtListCost = newBox(f, "txtListCost", 0, true);
    txtProductClass = newBox(f, "txtProductClass", 0, true);
    txtMarkupIn = newBox(f, "txtMarkupIn", 8);
    txtMarkupOut = newBox(f, "txtMarkupOut", 8);
    txtSellingPriceIn = newBox(f, "txtSellingPriceIn", 14);
    txtSellingPriceOut = newBox(f, "txtSellingPriceOut", 14);
    txtAverageCost = newBox(f, "txtAverageCost", 14);
    // The average cost comes from the master item and is only shown here.
    txtAverageCost->setEnabled(false);
    txtMinimumStockLevel = newBox(f, "txtMinimumStockLevel", 10);
    txtAverageConsumption = newBox(f, "txtAverageConsumption", 10);
    txtOnHand = newBox(f, "txtOnHand", 14);
    txtGLCode = newBox(f, "txtGLCode", 20);
    txtItemID = newBox(f, "txtItemID", 20);
    txtItemName = newBox(f, "txtItemName", 0, true);

    QWidget* status = shell::newStatusRow(f, optStatus);

    int row = 0;
    addRow(left, row++, 0, QStringLiteral("Code"), {txtCode});
    addRow(left, row++, 0, QStringLiteral("Name"), {txtProductName});
    addRow(left, row++, 0, QStringLiteral("Description"), {txtProductDesc});
    addRow(left, row++, 0, QStringLiteral("Supplier"), {txtSupplierName});
    addRow(left, row++, 0, QStringLiteral("Manufacturer"), {txtManufacturer});
    addRow(left, row++, 0, QStringLiteral("Packing"), {txtPacking});
    addRow(left, row++, 0, QStringLiteral("UOM"), {txtUOMDesc});
    addRow(left, row++, 0, QStringLiteral("List Cost"), {txtListCost});
    addRow(left, row++, 0, QStringLiteral("Product Class"), {txtProductClass});
    addRow(left, row++, 0, QStringLiteral("Average Cost"), {txtAverageCost});
    addRow(left, row++, 0, QStringLiteral("Stock On Hand"), {txtOnHand});
    addRow(left, row++, 0, QStringLiteral("Status"), {status});

    row = 0;
    addRow(right, row++, 0, QStringLiteral("In-patient Markup"), {txtMarkupIn, new QLabel(QStringLiteral("%"))});
    addRow(right, row++, 0, QStringLiteral("Out-patient Markup"), {txtMarkupOut, new QLabel(QStringLiteral("%"))});
    addRow(right, row++, 0, QStringLiteral("In-patient Selling Price"), {txtSellingPriceIn});
    addRow(right, row++, 0, QStringLiteral("Out-patient Selling Price"), {txtSellingPriceOut});
    addRow(right, row++, 0, QStringLiteral("Minimum Stock Level"), {txtMinimumStockLevel});
    addRow(right, row++, 0, QStringLiteral("Average Consumption"), {txtAverageConsumption});
    addRow(right, row++, 0, QStringLiteral("G.L. Code"), {txtGLCode});

    // Builds one limit: a check box, plus a group box holding a 12-wide number box. The group box
    // starts disabled and is enabled only while its check box is ticked, through the connections
    // below.
    const auto limit = [f](const char* frameName, const char* checkName, const char* boxName,
                           const QString& caption, QGroupBox*& frame, QCheckBox*& check, QLineEdit*& box) {
        check = shell::newCheck(f, checkName, caption);
        frame = new QGroupBox(f);
        frame->setObjectName(QString::fromLatin1(frameName));
        auto* line = new QHBoxLayout(frame);
        box = newBox(frame, boxName, 12);
        line->addWidget(box);
        frame->setEnabled(false);
    };
    limit("fraFloor", "chkFloor", "txtFloor", QStringLiteral("Floor"), fraFloor, chkFloor, txtFloor);
    limit("fraCeiling", "chkCeiling", "txtCeiling", QStringLiteral("Ceiling"), fraCeiling, chkCeiling, txtCeiling);
    limit("fraADS", "chkADSStock", "txtAdsStock", QStringLiteral("ADS Stock"), fraADS, chkADSStock, txtAdsStock);
    right->addWidget(chkFloor, row, 0);
    right->addWidget(fraFloor, row++, 1);
    right->addWidget(chkCeiling, row, 0);
    right->addWidget(fraCeiling, row++, 1);
    right->addWidget(chkADSStock, row, 0);
    right->addWidget(fraADS, row++, 1);
    // Only the ADS frame gets a title, so the read-only stock figure is labelled inside its box.
    fraADS->setTitle(QStringLiteral("Stock"));
    // The ADS stock is shown as the postings leave it; the window never writes it.
    txtAdsStock->setReadOnly(true);
    txtAdsStock->setFocusPolicy(Qt::NoFocus);

    chkVAT = shell::newCheck(f, "chkVAT", QString());
    right->addWidget(chkVAT, row++, 1);
    addRow(right, row++, 0, QStringLiteral("Can transfer to? Code:"), {txtItemID, txtItemName});
    chkConvenience = shell::newCheck(f, "chkConvenience", QStringLiteral("Convenience Store Item"));
    // Shown by enterRecordPage() only when the chosen location is kConvenienceLocation.
    chkConvenience->setVisible(false);
    right->addWidget(chkConvenience, row++, 1);
    lblCabinet = new QLabel(QStringLiteral("Cabinet Location"), f);
    lblCabinet->setObjectName(QStringLiteral("lblCabinet"));
    cboCabinet = new shell::DataCombo(f);
    cboCabinet->setObjectName(QStringLiteral("cboCabinet"));
    right->addWidget(lblCabinet, row, 0);
    right->addWidget(cboCabinet, row++, 1);
    // Stays hidden unless opened() finds that the site keeps cabinets.
    lblCabinet->setVisible(false);
    cboCabinet->setVisible(false);
    right->setRowStretch(row, 1);

    // Unticking Floor also unticks Ceiling, and through the next connection disables its frame, so
    // a ceiling is never left on without a floor.
    connect(chkFloor, &QCheckBox::toggled, this, [this](bool on) {
        fraFloor->setEnabled(on);
        if (!on)
            chkCeiling->setChecked(false);
    });
    connect(chkCeiling, &QCheckBox::toggled, fraCeiling, &QWidget::setEnabled);
    connect(chkADSStock, &QCheckBox::toggled, fraADS, &QWidget::setEnabled);
    // markupSellingPrice takes the VAT flag, so toggling it reprices both selling prices from
    // their current mark-ups.
    connect(chkVAT, &QCheckBox::toggled, this, [this] {
        checkMarkup(true);
        checkMarkup(false);
    });

    // The code is looked up as the box is left; a false result keeps the focus in the box.
    shell::ValidateOnLeave(*txtCode, [this] { return checkItemCode(); });
    shell::ValidateOnLeave(*txtItemID, [this] { return checkConversionCode(); });
    // The numbers' checks run again before a save (the mark-ups' without pricing again, which
    // would replace a typed selling price).
    shell::ValidateOnLeave(*txtMarkupIn, [this] { return checkMarkup(true); });
    shell::ValidateOnLeave(*txtMarkupOut, [this] { return checkMarkup(false); });
    checkBeforeSave(*txtMarkupIn, [this] { return checkMarkupNumber(true); });
    checkBeforeSave(*txtMarkupOut, [this] { return checkMarkupNumber(false); });
    // The in-patient mark-up is held with 0 decimals and the out-patient one with 2; both fall
    // back to "0".
    numberBoxes_.add(*txtMarkupIn, 0, QStringLiteral("0"));
    numberBoxes_.add(*txtMarkupOut, 2, QStringLiteral("0"));
    // Each box gets its decimals and default, plus one check with its message, run both as the box
    // is left and before a save. The ceiling is not in this table; it is handled below.
    const struct {
        QLineEdit* box;
        int decimals;
        const char* message;
    } numbers[] = {
        {txtSellingPriceIn, 4, "Invalid In-patient selling price..."},
        {txtSellingPriceOut, 4, "Invalid out-patient selling price..."},
        {txtMinimumStockLevel, 0, "Invalid Minimum Stock Level..."},
        {txtAverageConsumption, 0, "Invalid Average Consumption..."},
        {txtFloor, 2, "Invalid Floor entry..."},
    };
    for (const auto& n : numbers) {
        numberBoxes_.add(*n.box, n.decimals, QStringLiteral("0"));
        checkOnLeaveAndSave(*n.box, [this, box = n.box, message = QString::fromLatin1(n.message)] {
            return numberBoxes_.check(*box, message);
        });
    }
    // A bad ceiling only raises a notice and still returns true, so leaving the box is never
    // blocked; readRecord() rejects it when saving.
    shell::ValidateOnLeave(*txtCeiling, [this] {
        if (!txtCeiling->text().trimmed().isEmpty() && !numberIn(txtCeiling->text()))
            ui::showMessage(QStringLiteral("Ceiling entry is not a valid number."), ui::Icon::Information);
        return true;
    });
}

// Writes the close row to the user log.
void frmBuildProductDept::closing() { shell::SaveUserLog(QStringLiteral("Close Master Location Entry")); }

// The markup and price boxes follow the user's location rights. The VAT box is hidden and unticked
// when the site rules say so, and its caption carries the session's VAT rate.
void frmBuildProductDept::opened() {
    runAction([] { shell::SaveUserLog(QStringLiteral("Open Master Location Entry")); });
    // Stays false until locationChanged() resolves a location name.
    locationValid_ = false;
    const shell::MenuRights& rights = shell::gMenuRights;
    txtMarkupIn->setEnabled(rights.isLocationIPM);
    txtMarkupOut->setEnabled(rights.isLocationOPM);
    txtSellingPriceIn->setEnabled(rights.isLocationIPP);
    txtSellingPriceOut->setEnabled(rights.isLocationOPP);
    if (session::current().gSiteRules.hidesLocationVAT()) {
        chkVAT->setChecked(false);
        chkVAT->setVisible(false);
    }
    chkVAT->setText(QStringLiteral("ADD %1% VAT").arg(plainText(session::current().gVAT)));
    {
        // opening_ is true only while the locations load and is restored when the block ends, even
        // if loading throws. Any locationChanged() fired by the load then sets the tag without
        // loading the list.
        const QScopedValueRollback<bool> opening(opening_, true);
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
    }
    if (session::current().gSiteRules.keepsCabinets()) {
        lblCabinet->setVisible(true);
        cboCabinet->setVisible(true);
        LoadCabinet();
    }
}

// The tag is cleared first. An empty result leaves the combo's previous rows and list field as
// they were.
void frmBuildProductDept::LoadCabinet() {
    cboCabinet->setTag(QString());
    runAction([this] {
        const db::Recordset entries = cabinetEntries(session::SQLConnection());
        if (!entries.isEmpty()) {
            cboCabinet->setListField(QStringLiteral("CabinetName"));
            cboCabinet->setRowSource(entries);
        }
    });
}

bool frmBuildProductDept::isConvenience(const QString& itemID, const QString& locationID) {
    return isConvenienceItem(session::SQLConnection(), itemID, locationID);
}

// Empty when the typed name did not resolve to a location; listingRows(), fillRecord() and
// readRecord() all use this value.
QString frmBuildProductDept::locationID() const { return cboLocation->tag(); }

// Resolves the combo's text to a location ID. On success the ID becomes the tag and the list
// reloads, except during opened(). On failure the tag is cleared, so later reads use an empty
// location.
void frmBuildProductDept::locationChanged() {
    QString id;
    bool warehouseOrDispensing = false;
    if (shell::GetLocationByName(cboLocation->text(), id, warehouseOrDispensing, true)) {
        cboLocation->setTag(id);
        if (!opening_)
            loadListing();
        locationValid_ = true;
    } else {
        cboLocation->setTag(QString());
        locationValid_ = false;
    }
}

// A negative sortIndex, meaning no option is chosen, becomes 0, the Code sort. Ticking chkActive
// lists only the inactive items.
db::Recordset frmBuildProductDept::listingRows(const QString& searchText) {
    LocationListingFilter filter;
    filter.locationID = locationID();
    filter.searchText = searchText;
    filter.sort = LocationSort(qMax(sortIndex(), 0));
    filter.inactiveOnly = chkActive->isChecked();
    return loadLocationListing(connection(), filter);
}

// Fourteen headers; columns 11 and 12 are hidden. Each row's colour comes from rowMarkOf, and an
// invalid QColor leaves an unmarked row with the default look.
void frmBuildProductDept::listingShown() {
    listing().setHeaders({QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Description"),
                          QStringLiteral("Supplier"), QStringLiteral("In-Patient Markup"),
                          QStringLiteral("Out-Patient Markup"), QStringLiteral("Status"), QStringLiteral("Packing"),
                          QStringLiteral("List Cost"), QStringLiteral("Classification"),
                          QStringLiteral("Active Master"), QString(), QString(), QStringLiteral("Last Order Date")});
    grdListing->setColumnHidden(11, true);
    grdListing->setColumnHidden(12, true);
    const db::Recordset& rows = listing().recordset();
    QVector<QColor> colours;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const RowMark mark = rowMarkOf(rows, row);
        colours << (mark == RowMark::BelowStockLevel    ? kBelowStockLevel
                    : mark == RowMark::InactiveInMaster ? kInactiveInMaster
                                                        : QColor());
    }
    listing().setRowColours(colours);
}

// The report gets the location's ID and its name; the name also goes into the preview's title.
void frmBuildProductDept::printListing() {
    shell::OpenReport(report::reportPath(QStringLiteral("rptInventMasterByLocation.rpt")),
                      {locationID(), cboLocation->text()});
    shell::ShowReport(false, QStringLiteral("Inventory Masterfile -") + cboLocation->text());
}

// When the code is locked (an existing item), the focus goes to the in-patient mark-up, otherwise
// to the code. It is set only if that box is enabled and visible, since rights can disable the
// mark-up.
void frmBuildProductDept::enterRecordPage() {
    chkConvenience->setVisible(locationID() == kConvenienceLocation);
    loadRecord();
    QLineEdit* first = txtCode->isReadOnly() ? txtMarkupIn : txtCode;
    if (first->isEnabled() && first->isVisible())
        first->setFocus();
}

// NoFocus makes tabbing skip a locked code box, not merely stop typing in it.
void frmBuildProductDept::lockCode(bool locked) {
    txtCode->setReadOnly(locked);
    txtCode->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

// Dropping held_ makes the next save add a record unless a code is read first. The mark-ups return
// to "0", which checkItemCode() treats as "take the master's mark-up". Packing starts at 1 and
// status at Active.
void frmBuildProductDept::clearRecord() {
    held_.reset();
    for (QLineEdit* box : {txtCode, txtProductName, txtProductDesc, txtSupplierName, txtManufacturer, txtUOMDesc,
                           txtProductClass, txtFloor, txtCeiling, txtItemID, txtItemName, txtGLCode})
        box->clear();
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtAverageConsumption,
                           txtMinimumStockLevel, txtOnHand, txtAdsStock})
        box->setText(QStringLiteral("0"));
    txtSellingPriceIn->setText(QStringLiteral("0.00"));
    txtSellingPriceOut->setText(QStringLiteral("0.00"));
    optStatus[0]->setChecked(true);
    lockCode(false);
    chkFloor->setChecked(false);
    chkCeiling->setChecked(false);
    chkADSStock->setChecked(false);
    chkVAT->setChecked(false);
    chkConvenience->setChecked(false);
    cboCabinet->setText(QString());
}

// held_ is loaded before LoadItem, so it changes even when the item is not at this location and
// false is returned. True means the item exists here and the boxes now show it.
bool frmBuildProductDept::fillRecord(const QString& itemCode) {
    held_ = heldLocationItem(connection(), itemCode, locationID());
    business::clsItem item;
    item.setActiveConnection(&connection());
    if (!item.LoadItem(itemCode.trimmed(), locationID()))
        return false;
    const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
    lockCode(true);
    txtCode->setText(item.ItemID());
    txtProductName->setText(master->ItemName());
    txtProductDesc->setText(master->ItemDesc());
    txtSupplierName->setText(master->Supplier()->SupplierName());
    txtListCost->setText(plainText(master->ListCost()));
    txtUOMDesc->setText(master->UnitOfMeasure()->Description());
    txtPacking->setText(QString::number(master->Packing()));
    txtProductClass->setText(master->ItemClass()->Description());
    txtMarkupIn->setText(plainText(item.MarkupIn()));
    txtMarkupOut->setText(plainText(item.MarkupOut()));
    txtSellingPriceIn->setText(plainText(item.SellingPriceIn()));
    txtSellingPriceOut->setText(plainText(item.SellingPriceOut()));
    txtAverageCost->setText(plainText(master->AverageCost()));
    txtAverageConsumption->setText(plainText(item.AveConsumption()));
    txtMinimumStockLevel->setText(plainText(item.MinimumStockLevel()));
    txtGLCode->setText(item.GLCode());
    txtOnHand->setText(plainText(item.OnHand()));
    // An ItemStatus of 1 selects Inactive; every other value selects Active.
    optStatus[item.ItemStatus() == 1 ? 1 : 0]->setChecked(true);
    txtManufacturer->setText(master->Manufacturer()->SupplierName());
    // Each limit's frame is enabled to match its flag here, as well as through the toggled
    // connection, which does not fire when the state is unchanged.
    chkFloor->setChecked(item.IsFloor());
    fraFloor->setEnabled(item.IsFloor());
    chkCeiling->setChecked(item.IsCeiling());
    fraCeiling->setEnabled(item.IsCeiling());
    txtFloor->setText(plainText(item.Floor()));
    txtCeiling->setText(plainText(item.Ceiling()));
    chkADSStock->setChecked(item.IsADSStock());
    chkVAT->setChecked(item.WithVAT());
    fraADS->setEnabled(item.IsADSStock());
    txtAdsStock->setText(plainText(item.ADSStock()));
    txtItemID->setText(item.TransCode());
    txtItemName->clear();
    // Resolves the stored transfer code to its name into txtItemName, which was just cleared.
    if (!item.TransCode().trimmed().isEmpty())
        checkConversionCode();
    if (locationID() == kConvenienceLocation)
        chkConvenience->setChecked(isConvenience(itemCode, locationID()));
    if (session::current().gSiteRules.keepsCabinets()) {
        cboCabinet->setText(
            database::sp_Inv_LoadCabinetName(session::SQLConnection(), itemCode, locationID()).value_or(QString()));
    }
    // The boxes just filled are read back into a record and passed to showLocationItem with held_.
    LocationItemRecord shown;
    if (readRecord(shown))
        showLocationItem(*held_, shown);
    return true;
}

// Accepts without a lookup while the code is locked, and accepts an empty code after clearing the
// name. Otherwise a barcode is first turned into an item ID, and an unknown item rejects leaving
// the box.
bool frmBuildProductDept::checkItemCode() {
    if (txtCode->isReadOnly())
        return true;
    if (txtCode->text().trimmed().isEmpty()) {
        txtProductName->clear();
        return true;
    }
    try {
        txtCode->setText(shell::GetItemIDByBarcode(txtCode->text().trimmed()));
        business::clsItemMaster master;
        master.setActiveConnection(&connection());
        if (!master.SearchItem(txtCode->text()))
            return false;
        bool atLocation = false;
        // fillRecord() returns true only if the item is already at this location; in that case it
        // has filled the whole record and locked the code.
        runAction([&] { atLocation = fillRecord(master.ItemID()); });
        if (atLocation) {
            // Yes keeps the filled record for editing. No unlocks the code and keeps the focus
            // there, leaving the filled boxes as they are.
            if (ui::askYesNo(QStringLiteral(
                    "This item is already available in this location. Do you want to update this item ?")))
                return true;
            lockCode(false);
            return false;
        }
        txtCode->setText(master.ItemID());
        txtProductName->setText(master.ItemName());
        txtProductDesc->setText(master.ItemDesc());
        txtSupplierName->setText(master.Supplier()->SupplierName());
        txtPacking->setText(QString::number(master.Packing()));
        txtUOMDesc->setText(master.UnitOfMeasure()->Description());
        txtListCost->setText(plainText(master.ListCost()));
        txtAverageCost->setText(plainText(master.AverageCost()));
        txtProductClass->setText(master.ItemClass()->Description());
        // A mark-up the user already typed is kept; only one still at "0", as clearRecord() leaves
        // it, takes the master's value. For example, a typed in-patient 25 stays while the
        // out-patient "0" becomes the master's.
        if (txtMarkupIn->text().trimmed() == QLatin1String("0"))
            txtMarkupIn->setText(plainText(master.MarkupIn()));
        if (txtMarkupOut->text().trimmed() == QLatin1String("0"))
            txtMarkupOut->setText(plainText(master.MarkupOut()));
        return true;
    } catch (const inv::Error&) {
        return false;
    }
}

// An empty transfer code is accepted and its name cleared. A found item is shown as
// "name(description)". An unknown code or a lookup error rejects leaving the box. On every path
// the shared gForceLookup flag is reset.
bool frmBuildProductDept::checkConversionCode() {
    bool accepted = true;
    if (txtItemID->text().trimmed().isEmpty()) {
        txtItemName->clear();
    } else {
        try {
            txtItemID->setText(shell::GetItemIDByBarcode(txtItemID->text().trimmed()));
            business::clsItemMaster master;
            master.setActiveConnection(&session::SQLConnection());
            accepted = master.SearchItem(txtItemID->text());
            if (accepted) {
                txtItemID->setText(master.ItemID());
                txtItemName->setText(master.ItemName() + QLatin1Char('(') + master.ItemDesc() + QLatin1Char(')'));
            }
        } catch (const inv::Error&) {
            accepted = false;
        }
    }
    shell::gForceLookup = false;
    return accepted;
}

// The number check alone, with no repricing; it runs before a save so a typed selling price is
// kept.
bool frmBuildProductDept::checkMarkupNumber(bool inPatient) {
    return numberBoxes_.check(inPatient ? *txtMarkupIn : *txtMarkupOut,
                              inPatient ? QStringLiteral("Invalid In-patient Markup...")
                                        : QStringLiteral("Invalid Out-patient Markup..."));
}

// A mark-up that is not a number blocks leaving the box. Otherwise the selling price is recomputed
// from list cost, average cost, packing, mark-up and VAT. In-patient prices get 2 decimals and
// out-patient prices 4.
bool frmBuildProductDept::checkMarkup(bool inPatient) {
    QLineEdit* markup = inPatient ? txtMarkupIn : txtMarkupOut;
    if (!checkMarkupNumber(inPatient))
        return false;
    try {
        // Non-numeric costs or packing count as 0. Packing is clamped to the 16-bit range before
        // the int conversion, so 40000 becomes 32767.
        const PriceBase base{numberIn(txtListCost->text()).value_or(0), numberIn(txtAverageCost->text()).value_or(0),
                             int(qBound(-32768.0, numberIn(txtPacking->text()).value_or(0), 32767.0))};
        const double price = markupSellingPrice(session::SQLConnection(), locationID(), base,
                                                numberBoxes_.number(*markup).toDouble(), chkVAT->isChecked(),
                                                inPatient);
        if (inPatient)
            txtSellingPriceIn->setText(fixedText(price, 2));
        else
            txtSellingPriceOut->setText(fixedText(price, 4));
    } catch (const inv::Error& e) {
        // A pricing error is only shown; true is still returned, so leaving the box is not
        // blocked.
        ui::showMessage(e.description());
    }
    return true;
}

// Returns false after a notice when a floor or ceiling is not a number. The other numbers are
// taken as their checks left them, and the cabinet key is read only when the site keeps cabinets.
bool frmBuildProductDept::readRecord(LocationItemRecord& record) {
    // Empty limits count as 0; anything else must be a number.
    const struct {
        QLineEdit* box;
        inv::Decimal* value;
        const char* message;
    } limits[] = {{txtFloor, &record.floor, "Invalid Floor entry..."},
                  {txtCeiling, &record.ceiling, "Ceiling entry is not a valid number."}};
    // For example, "" gives 0 while "12x" shows the box's message and stops the read.
    for (const auto& l : limits) {
        const QString text = numberBoxes_.checkedText(*l.box);
        const std::optional<inv::Decimal> value = decimalIn(text);
        if (!value && !text.trimmed().isEmpty()) {
            ui::showMessage(QString::fromLatin1(l.message), ui::Icon::Information);
            return false;
        }
        *l.value = value.value_or(inv::Decimal());
    }
    record.locationID = locationID();
    record.itemID = txtCode->text().trimmed();
    record.markupIn = numberBoxes_.number(*txtMarkupIn);
    record.markupOut = numberBoxes_.number(*txtMarkupOut);
    record.sellingPriceIn = numberBoxes_.number(*txtSellingPriceIn);
    record.sellingPriceOut = numberBoxes_.number(*txtSellingPriceOut);
    record.minStockLevel = numberBoxes_.number(*txtMinimumStockLevel);
    record.aveConsumption = numberBoxes_.number(*txtAverageConsumption);
    // inactive is true whenever the Active option is not the one chosen.
    record.inactive = !optStatus[0]->isChecked();
    record.glCode = txtGLCode->text();
    record.isFloor = chkFloor->isChecked();
    record.isCeiling = chkCeiling->isChecked();
    record.isADSStock = chkADSStock->isChecked();
    record.transCode = txtItemID->text();
    record.convenience = chkConvenience->isChecked();
    record.withVAT = chkVAT->isChecked();
    if (session::current().gSiteRules.keepsCabinets())
        record.cabinetID = database::pickListKey(cboCabinet->text());
    return true;
}

// Nothing is saved if the boxes cannot be read or floor and ceiling conflict. After writing, the
// list reloads to show the saved row.
void frmBuildProductDept::saveRecord() {
    LocationItemRecord record;
    if (!readRecord(record))
        return;
    const QString problem = floorCeilingProblem(record);
    if (!problem.isEmpty()) {
        ui::showMessage(problem, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        return;
    }
    // A record the window did not read (no code check, or another code since) is one it adds.
    if (!held_ || held_->key() != db::Params{record.itemID, record.locationID})
        held_ = newLocationItem(record.itemID, record.locationID);
    // The last argument pairs the product's name and description with the save action, for the
    // log.
    saveLocationItem(connection(), *held_, record,
                     QStringLiteral("Save Add/Edit Inventory Location, Item:%1-%2")
                         .arg(txtProductName->text(), txtProductDesc->text()));
    loadListing();
}

}  // namespace product_master
