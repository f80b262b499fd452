/*
 * Builds the master inventory list window: a location box, a month picker, Special Areas and By
 * Supplier checks, and a group of two exclusive filter options. Ticking Special Areas empties and
 * disables the location box and remembers its text; unticking restores that text and checks it
 * again. Ticking By Supplier clears and disables the filters. request packs everything into a
 * MasterListChoice and leaves the work to masterInventoryList with the session's company.
 */
#include "reports/master_lists/frmMasterInvList.h"

#include "reports/master_lists/MasterInventoryList.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/FormRows.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace reports {

frmMasterInvList::frmMasterInvList(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMasterInvList"), QStringLiteral("Master Inventory List"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Month"), DateForm::Month);
    chkSpecialAreas = shell::newCheck(this, "chkSpecialAreas", QStringLiteral("Special Areas"));
    chkBySupplier = shell::newCheck(this, "chkBySupplier", QStringLiteral("By Supplier"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkSpecialAreas);
    checks->addWidget(chkBySupplier);
    checks->addStretch();
    // The checks go in column 1 of the next free grid row, with no label.
    grid().addLayout(checks, grid().rowCount(), 1);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optExZero = new QRadioButton(QStringLiteral("Exclude Zero Qty"), Frame1);
    optExZero->setObjectName(QStringLiteral("optExZero"));
    optNegQty = new QRadioButton(QStringLiteral("Negative Qty Only"), Frame1);
    optNegQty->setObjectName(QStringLiteral("optNegQty"));
    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(optExZero);
    options->addWidget(optNegQty);
    options->addStretch();
    addRow(Frame1);
    addButtons();
    connect(chkSpecialAreas, &QCheckBox::toggled, this, &frmMasterInvList::specialAreasChanged);
    connect(chkBySupplier, &QCheckBox::toggled, this, &frmMasterInvList::bySupplierChanged);
}

void frmMasterInvList::load() {
    dtpReportDate->setDate(QDate::currentDate());
    // Without the blockers, unticking here would run specialAreasChanged, which would put back and
    // look up a stale location. The blockers last until load returns.
    const QSignalBlocker special(chkSpecialAreas), supplier(chkBySupplier);
    chkSpecialAreas->setChecked(false);
    chkBySupplier->setChecked(false);
    // The blocked signal means bySupplierChanged does not run, so the frame is enabled directly.
    Frame1->setEnabled(true);
    clearOptions();
    // This is cleared last, so no earlier session's location can come back.
    locationBefore_.clear();
}

// The options can be switched but not cleared, but by "By Supplier".
void frmMasterInvList::clearOptions() {
    for (QRadioButton* option : {optExZero, optNegQty}) {
        // While auto-exclusive, a ticked radio button refuses to untick, so exclusivity is lifted
        // for the moment it takes to clear it.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmMasterInvList::specialAreasChanged(bool ticked) {
    if (ticked) {
        // The text is kept, not the key, so restoring it needs a fresh lookup.
        locationBefore_ = cboLocation->text();
        cboLocation->setText(QString());
        cboLocation->setEnabled(false);
        return;
    }
    // The location chosen before comes back, looked up again as leaving the box would.
    cboLocation->setEnabled(true);
    cboLocation->setText(locationBefore_);
    // If the restored text fails the lookup, focus goes back to the box.
    if (!shell::CheckLocationList(*cboLocation, true))
        cboLocation->setFocus();
}

void frmMasterInvList::bySupplierChanged(bool ticked) {
    // The filters are cleared before the frame is disabled, so no hidden filter rides along with
    // the supplier view.
    clearOptions();
    Frame1->setEnabled(!ticked);
}

// A list of one location needs one.
bool frmMasterInvList::check() {
    // Special areas need no location, so only a single-location list is refused on a blank box.
    if (chkSpecialAreas->isChecked() || !locationID().isEmpty())
        return true;
    cboLocation->setFocus();
    return false;
}

ReportRun frmMasterInvList::request(db::Connection& connection) {
    const MasterListChoice choice{.specialAreas = chkSpecialAreas->isChecked(),
                                  .bySupplier = chkBySupplier->isChecked(),
                                  .excludeZero = optExZero->isChecked(),
                                  .negativeOnly = optNegQty->isChecked(),
                                  .locationID = locationID(),
                                  .locationName = locationName()};
    // The picked day is widened to its whole calendar month.
    return masterInventoryList(connection, choice, ReportPeriod::month(dtpReportDate->date()), session::current().gCompany);
}

}  // namespace reports
