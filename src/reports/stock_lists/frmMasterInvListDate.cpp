/*
 * Builds the Master Inventory List window's physical count options: a location, a report date, a
 * hidden Negative OnHand check, four report types, and a supplier and a unit-of-measure lookup
 * frame. The radio buttons drive showFilter, which shows only the lookup frame of the chosen type.
 * load resets the window to by Supplier with both codes empty. check needs a location and, for the
 * unit or supplier types, an accepted code from the matching frame. request then picks one of four
 * report files with its own parameter order, building a formulary list first for the formulary
 * type.
 */
#include "reports/stock_lists/frmMasterInvListDate.h"

#include "business/clsSupplier.h"
#include "business/clsUnitOfMeasure.h"
#include "reports/stock_lists/CodeLookupFrame.h"
#include "session/Session.h"
#include "shell/WorkTableBuilders.h"
#include "shell/entry/FormRows.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace reports {

namespace {

using Found = CodeLookupFrame::Found;

// Searches by free text through a supplier bound to the session's SQL connection; no match gives
// nothing, a match gives the supplier's ID and name as the frame's code and name.
std::optional<Found> searchSupplier(const QString& text) {
    business::clsSupplier supplier;
    supplier.setActiveConnection(&session::SQLConnection());
    if (!supplier.SearchSupplier(text))
        return std::nullopt;
    return Found{supplier.SupplierID(), supplier.SupplierName()};
}

// Like searchSupplier, but loads one supplier by its exact code instead of searching.
std::optional<Found> loadSupplier(const QString& code) {
    business::clsSupplier supplier;
    supplier.setActiveConnection(&session::SQLConnection());
    if (!supplier.LoadSupplier(code))
        return std::nullopt;
    return Found{supplier.SupplierID(), supplier.SupplierName()};
}

// The unit's numeric code becomes text, so a unit fills the frame's code box the way a supplier ID
// does.
Found unitFound(const business::clsUnitOfMeasure& unit) {
    return Found{QString::number(unit.Code()), unit.Description()};
}

std::optional<Found> searchUnit(const QString& text) {
    business::clsUnitOfMeasure unit;
    unit.setActiveConnection(&session::SQLConnection());
    if (!unit.SearchUOM(text))
        return std::nullopt;
    return unitFound(unit);
}

// A unit's code is a whole number above 0.
std::optional<Found> loadUnit(const QString& code) {
    // Text that does not parse ("abc") or a number of 0 or less ("0", "-3") is refused before any
    // database call; "12" goes on to load unit 12.
    bool number = false;
    const int id = code.toInt(&number);
    if (!number || id <= 0)
        return std::nullopt;
    business::clsUnitOfMeasure unit;
    unit.setActiveConnection(&session::SQLConnection());
    if (!unit.LoadUOM(id))
        return std::nullopt;
    return unitFound(unit);
}

// Needs the frame's layout in place, which the constructor creates before the first option is
// added.
QRadioButton* newOption(QGroupBox* frame, const char* name, const QString& caption) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QString::fromLatin1(name));
    frame->layout()->addWidget(option);
    return option;
}

}  // namespace

frmMasterInvListDate::frmMasterInvListDate(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMasterInvListDate"), QStringLiteral("Master Inventory List"), parent) {
    // Rows appear in the order they are added: location, date, the hidden check, report type, then
    // the two lookup frames and the buttons.
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Date"), DateForm::Day);
    chkNegative = shell::newCheck(this, "chkNegative", QStringLiteral("Negative OnHand"));
    // Kept hidden, yet its state still reaches every report as the last parameter: 1 when ticked,
    // 0 otherwise.
    chkNegative->setVisible(false);
    addRow(chkNegative);
    fraReportType = new QGroupBox(QStringLiteral("Report Type"), this);
    fraReportType->setObjectName(QStringLiteral("fraReportType"));
    // The layout is parented to the frame, which is how newOption reaches it through layout().
    new QHBoxLayout(fraReportType);
    chkFormulary = newOption(fraReportType, "chkFormulary", QStringLiteral("by Formulary"));
    chkUOM = newOption(fraReportType, "chkUOM", QStringLiteral("by Unit of Measure"));
    chkSupplier = newOption(fraReportType, "chkSupplier", QStringLiteral("by Supplier"));
    OptNone = newOption(fraReportType, "OptNone", QStringLiteral("None"));
    addRow(fraReportType);
    // The names become the frame's widget object names; the message is for a refused code; the two
    // functions are the frame's search and exact-load steps.
    fraSupplier = new CodeLookupFrame(this, QStringLiteral("Supplier"),
                                      {"fraSupplier", "txtSupplierCode", "cmdSearchSupplier", "txtSupplierName"},
                                      QStringLiteral("Invalid Supplier Code..."), searchSupplier, loadSupplier);
    addRow(fraSupplier);
    fraUOM = new CodeLookupFrame(this, QStringLiteral("Unit of Measure"),
                                 {"fraUOM", "txtUOMCode", "cmdSearch", "txtUOMDesc"},
                                 QStringLiteral("Invalid Unit of Measure..."), searchUnit, loadUnit);
    addRow(fraUOM);
    addButtons();
    // Every toggle, on or off, reruns showFilter; it only reads the buttons' states, so running it
    // twice per change does no harm.
    for (QRadioButton* option : {chkFormulary, chkUOM, chkSupplier, OptNone})
        connect(option, &QRadioButton::toggled, this, &frmMasterInvListDate::showFilter);
}

void frmMasterInvListDate::load() {
    dtpReportDate->setDate(QDate::currentDate());
    chkNegative->setChecked(false);
    // The four options share one parent, so checking Supplier clears whichever was checked before.
    chkSupplier->setChecked(true);
    for (CodeLookupFrame* frame : {fraSupplier, fraUOM}) {
        frame->txtCode->clear();
        frame->txtName->clear();
    }
    // Called directly because setChecked(true) on an option that is already checked emits no
    // toggled signal, and the frames would keep their old visibility.
    showFilter();
}

// A hidden frame keeps its code; only the chosen type's code is passed.
void frmMasterInvListDate::showFilter() {
    // With Formulary or None chosen, both frames are hidden.
    fraSupplier->setVisible(chkSupplier->isChecked());
    fraUOM->setVisible(chkUOM->isChecked());
}

bool frmMasterInvListDate::check() {
    // The location comes first; without it, focus goes to the location box and nothing else is
    // checked.
    if (locationID().isEmpty()) {
        cboLocation->setFocus();
        return false;
    }
    // Only the unit and supplier types need a code; Formulary and None pass once a location is
    // chosen.
    if (chkUOM->isChecked())
        return fraUOM->checkCode();
    if (chkSupplier->isChecked())
        return fraSupplier->checkCode();
    return true;
}

ReportRun frmMasterInvListDate::request(db::Connection& connection) {
    const int negative = chkNegative->isChecked() ? 1 : 0;
    const session::Session& site = session::current();
    // Caption and export offer are the same for all four types; only the file and parameters
    // differ.
    ReportRun run{.caption = QStringLiteral("Physical Inventory"), .offerExport = true};
    // Supplier is the fallback branch, so it is used whenever none of the other three options is
    // checked.
    if (chkFormulary->isChecked()) {
        // Fills the formulary work table on the same connection before the report reads it. This
        // is the only type that passes the report date.
        shell::BuildFormularyList(connection, locationID());
        run.file = QStringLiteral("rptPhysicalCount_Formulary.rpt");
        run.parameters = {dtpReportDate->date(), locationID(), negative};
    } else if (chkUOM->isChecked()) {
        run.file = QStringLiteral("rptPhysicalCountByUOM.rpt");
        // Each report file takes its parameters by position, so each branch keeps its own order.
        run.parameters = {locationID(), site.gCompany, site.gAddress1, fraUOM->code(), negative};
    } else if (OptNone->isChecked()) {
        run.file = QStringLiteral("rptPhysicalCountNone.rpt");
        // The empty string takes the second position, where the supplier report receives the
        // supplier code.
        run.parameters = {locationID(), QString(), site.gCompany, site.gAddress1, negative};
    } else {
        run.file = QStringLiteral("rptPhysicalCountSupplier.rpt");
        run.parameters = {locationID(), fraSupplier->code(), site.gCompany, site.gAddress1, negative};
    }
    return run;
}

}  // namespace reports
