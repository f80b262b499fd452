/*
 * Edits the location/department table through the shared reference-table window. The constructor
 * lays out the edit tab, and listing() gives the query behind the list tab. The overridden hooks
 * move one location between the boxes and a LocationEntry. resetEditBoxes refills both type combo
 * boxes from the database and then clears the form. fillRecord loads a location and keeps its held
 * copy in held_. saveRecord builds an entry from the boxes and passes it, with that held copy, to
 * saveLocation. Each type combo box shows a pick-list name and stores the pick-list key as item
 * data, so entry() reads keys, and fillRecord passes the loaded type values through showType to
 * pick a row.
 */
#include "reference_tables/frmBuildLocation.h"

#include "database/procedures/PickListEntry.h"
#include "platform/core/Decimal.h"
#include "platform/report/ReportsFolder.h"
#include "reference_tables/LocationRecord.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/report_output/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reference_tables {

// The widgets are made first and then placed on the base class's edit grid. The mark-up box shares
// row 0 with the code, its caption in column 2. The two type lists take rows 3 and 4. The seven
// check boxes take rows 5 to 11, spanning columns 1 to 3. The two prefix rows follow at 12 and 13.
frmBuildLocation::frmBuildLocation(QWidget* parent)
    : ReferenceTableWindow({.name = QStringLiteral("frmBuildLocation"),
                            .caption = QStringLiteral("Build File (Location/Department)"),
                            .clientTwips = {8880, 6435},
                            .positionTwips = {100, 100},
                            .searchMovesToGrid = true},
                           50, parent) {
    txtMarkup = shell::newBox(fraEdit, "txtMarkup", 50);
    cboLocationType = new QComboBox(fraEdit);
    cboLocationType->setObjectName(QStringLiteral("cboLocationType"));
    cboBusinessType = new QComboBox(fraEdit);
    cboBusinessType->setObjectName(QStringLiteral("cboBusinessType"));
    chkWarehouse = shell::newCheck(fraEdit, "chkWarehouse", QStringLiteral("Warehouse "));
    chkDispensingArea = shell::newCheck(fraEdit, "chkDispensingArea", QStringLiteral("Dispensing Area"));
    chkPO = shell::newCheck(fraEdit, "chkPO", QStringLiteral("Allowed for P.O."));
    chkisPirvanPrice =
        shell::newCheck(fraEdit, "chkisPirvanPrice", QStringLiteral("Supply Price Formula (ListCost  * 1.6)"));
    chkExclude = shell::newCheck(fraEdit, "chkExclude", QStringLiteral("Exclude in Price Update"));
    chkSpecialArea = shell::newCheck(fraEdit, "chkSpecialArea", QStringLiteral("Special Area"));
    chkWarehouseSupplied =
        shell::newCheck(fraEdit, "chkWarehouseSupplied", QStringLiteral("Stocked from the Warehouses"));
    lblPrefix = new QLabel(QStringLiteral("Prefix PO"), fraEdit);
    lblPrefix->setObjectName(QStringLiteral("lblPrefix"));
    txtPrefixPO = shell::newBox(fraEdit, "txtPrefixPO", 2);
    Label3 = new QLabel(QStringLiteral("Prefix RR"), fraEdit);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtPrefixRR = shell::newBox(fraEdit, "txtPrefixRR", 2);

    QGridLayout* grid = editGrid();
    addCodeRows(QStringLiteral("Location Code"), QStringLiteral("Description"), 3);
    addCaption(8, QStringLiteral("Mark-Up Rate"), 0, 2);
    grid->addWidget(txtMarkup, 0, 3);
    addStatusRow(2, 3);
    addCaption(13, QStringLiteral("Location Type"), 3);
    grid->addWidget(cboLocationType, 3, 1, 1, 3);
    addCaption(2, QStringLiteral("Business Type"), 4);
    grid->addWidget(cboBusinessType, 4, 1, 1, 3);
    grid->addWidget(chkWarehouse, 5, 1, 1, 3);
    grid->addWidget(chkDispensingArea, 6, 1, 1, 3);
    grid->addWidget(chkPO, 7, 1, 1, 3);
    grid->addWidget(chkisPirvanPrice, 8, 1, 1, 3);
    grid->addWidget(chkExclude, 9, 1, 1, 3);
    grid->addWidget(chkSpecialArea, 10, 1, 1, 3);
    grid->addWidget(chkWarehouseSupplied, 11, 1, 1, 3);
    grid->addWidget(lblPrefix, 12, 0);
    grid->addWidget(txtPrefixPO, 12, 1);
    grid->addWidget(Label3, 13, 0);
    grid->addWidget(txtPrefixRR, 13, 1);
    // Label and box are hidden together, so row 12 shows nothing while the PO prefix box still
    // takes part in clear, fill and save.
    lblPrefix->hide();
    txtPrefixPO->hide();
}

// The yes/no columns are computed in SQL, and the status column uses the base's shared status
// text. The strings after the query are the name column, the status column, the ordering
// "Location, LocationID" and the key column LocationID, passed to the base class.
ListingQuery frmBuildLocation::listing() const {
    return {QStringLiteral("SELECT LocationID AS Code, Location AS \"Location/Department\", "
                           "CASE WHEN isWareHouse = 0 THEN 'Yes' ELSE 'No' END AS WareHouse, "
                           "CASE WHEN isDispensingArea = 0 THEN 'Yes' ELSE 'No' END AS \"Dispensing Area\", "
                           "%1 AS Status, "
                           "CASE WHEN isPirvanPrice = 1 THEN 'Yes' ELSE 'No' END AS \"Supply Price Formula\" "
                           "FROM tbInvLocation")
                .arg(statusText(QStringLiteral("Status"))),
            QStringLiteral("Location"), QStringLiteral("Status"), QStringLiteral("Location, LocationID"),
            QStringLiteral("LocationID")};
}

// The lists are refilled before clearRecord, so the showType calls in clearRecord select the blank
// first row of each freshly filled list.
void frmBuildLocation::resetEditBoxes() {
    runAction([this] {
        fillTypeList(*cboLocationType, locationTypeList(connection()));
        fillTypeList(*cboBusinessType, businessTypeList(connection()));
    });
    clearRecord();
}

// Row 0 is always the blank entry with an empty key, which showType selects for "none". Each later
// row shows the pick-list name of the recordset's first column and stores its key as item data.
void frmBuildLocation::fillTypeList(QComboBox& list, const db::Recordset& entries) {
    list.clear();
    list.addItem(QString(), QString());  // no type
    for (int row = 0; row < entries.recordCount(); ++row) {
        const QString entry = entries.valueAt(row, 0).toString();
        list.addItem(database::pickListName(entry), database::pickListKey(entry));
    }
}

// An empty key selects row 0 without a search. Otherwise the key is looked up among item data, and
// findData gives -1 when it is absent, so the entry's name and key are appended and selected.
// Example: a list of the blank row plus two types, given an unknown key, gets a fourth item at
// index 3, which becomes current.
void frmBuildLocation::showType(QComboBox& list, const QString& entry) {
    const QString key = database::pickListKey(entry);
    int row = key.isEmpty() ? 0 : list.findData(key);
    if (row < 0) {
        list.addItem(database::pickListName(entry), key);
        row = list.count() - 1;
    }
    list.setCurrentIndex(row);
}

// Reads the current row's item data, so the blank row yields an empty key.
QString frmBuildLocation::typeKey(const QComboBox& list) { return list.currentData().toString(); }

// Dropping held_ makes the next save fetch a held copy for the code being saved. "New" in the code
// box marks an unsaved record, the status starts as "A", and both type lists go to their blank
// row.
void frmBuildLocation::clearRecord() {
    held_.reset();
    txtCode->setText(QStringLiteral("New"));
    for (QLineEdit* box : {txtDescription, txtMarkup, txtPrefixPO, txtPrefixRR})
        box->clear();
    showStatus(QStringLiteral("A"));
    for (QCheckBox* box : {chkWarehouse, chkDispensingArea, chkPO, chkisPirvanPrice, chkExclude, chkSpecialArea,
                            chkWarehouseSupplied})
        box->setChecked(false);
    showType(*cboLocationType, QString());
    showType(*cboBusinessType, QString());
}

bool frmBuildLocation::fillRecord(const QString& code) {
    // held_ is set before the load is checked. When no location is found and false is returned,
    // held_ still holds whatever heldLocation gave for this code.
    held_ = heldLocation(connection(), code);
    const std::optional<LocationEntry> location = loadLocation(connection(), code);
    if (!location)
        return false;
    txtCode->setText(location->code);
    txtDescription->setText(location->description);
    showStatus(location->status);
    chkWarehouse->setChecked(location->warehouse);
    chkDispensingArea->setChecked(location->dispensingArea);
    chkPO->setChecked(location->allowedForPO);
    txtPrefixRR->setText(location->rrPrefix);
    txtPrefixPO->setText(location->poPrefix);
    chkisPirvanPrice->setChecked(location->supplyPrice);
    txtMarkup->setText(inv::Decimal::fromDouble(location->markUp).toString());
    chkExclude->setChecked(location->excludePriceUpdate);
    chkSpecialArea->setChecked(location->specialArea);
    chkWarehouseSupplied->setChecked(location->warehouseSupplied);
    // Both boxes are set, to none when the location has no type, so that one location's types
    // are never saved onto another.
    showType(*cboLocationType, location->locationType);
    showType(*cboBusinessType, location->businessType);
    // showLocation gets the held copy and an entry rebuilt from the boxes just filled, so it sees
    // the values as the screen now holds them.
    showLocation(*held_, entry());
    return true;
}

// Only the description is trimmed; the prefixes are taken as typed. The mark-up text goes through
// numberValue, and each type is its combo box's item data, empty when the blank row is current.
LocationEntry frmBuildLocation::entry() const {
    LocationEntry location;
    location.code = codeToSave();
    location.description = txtDescription->text().trimmed();
    location.warehouse = chkWarehouse->isChecked();
    location.dispensingArea = chkDispensingArea->isChecked();
    location.allowedForPO = chkPO->isChecked();
    location.status = chosenStatus();
    location.rrPrefix = txtPrefixRR->text();
    location.poPrefix = txtPrefixPO->text();
    location.supplyPrice = chkisPirvanPrice->isChecked();
    location.markUp = shell::numberValue(txtMarkup->text()).toDouble();
    location.excludePriceUpdate = chkExclude->isChecked();
    location.specialArea = chkSpecialArea->isChecked();
    location.warehouseSupplied = chkWarehouseSupplied->isChecked();
    location.locationType = typeKey(*cboLocationType);
    location.businessType = typeKey(*cboBusinessType);
    return location;
}

// A blank description stops the save before anything is read. held_ is fetched here only when no
// record was loaded, as after clearRecord, using the code the entry will be saved under. The
// listing is reloaded once saveLocation returns.
void frmBuildLocation::saveRecord() {
    if (!requireText(txtDescription, QStringLiteral("Invalid Description...")))
        return;
    const LocationEntry location = entry();
    if (!held_)
        held_ = heldLocation(connection(), location.code);
    saveLocation(connection(), *held_, location);
    loadListing();
}

// Opens the location table report from the reports folder with no parameters, then shows it titled
// "Location Table".
void frmBuildLocation::printListing() {
    shell::OpenReport(report::reportPath(QStringLiteral("rptLocationTable.rpt")), {});
    shell::ShowReport(false, QStringLiteral("Location Table"));
}

}  // namespace reference_tables
