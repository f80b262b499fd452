/*
 * Collects a location, an item class and a period for the tabular inventory report, then gives the
 * report window its file and values. Only ReportType 1 passes check, so other types open but never
 * print.
 */
#include "reports/monitoring/frmInventoryTabular.h"

#include "database/procedures/PickListEntry.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QDateEdit>

namespace reports {

frmInventoryTabular::frmInventoryTabular(QWidget* parent)
    : ReportWindow(QStringLiteral("frmInventoryTabular"), QStringLiteral("Inventory Report"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    cboClass = new shell::DataCombo(this);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    addRow(QStringLiteral("Item Class"), cboClass);
    dpStart = addDateBox("dpStart", QStringLiteral("Report Period"), DateForm::Day);
    dpEnd = addDateBox("dpEnd", QStringLiteral("to"), DateForm::Day);
    addButtons();
}

void frmInventoryTabular::load() {
    shell::LoadItemClass(*cboClass);
    for (QDateEdit* date : {dpStart, dpEnd}) {
        // Neither day may be later than today, and both start on today; the first day is not
        // checked against the last.
        date->setMaximumDate(QDate::currentDate());
        date->setDate(QDate::currentDate());
    }
    if (reportType_ == 1)
        setWindowTitle(QStringLiteral("Inventory Report Tabular"));
}

// Only the tabular report prints.
bool frmInventoryTabular::check() { return reportType_ == 1; }

// The one class text yields both the class key and its name, so the six values are: first day,
// last day, location ID, class key, class name, location name.
ReportRun frmInventoryTabular::request(db::Connection&) {
    const QString itemClass = cboClass->text();
    return {.file = QStringLiteral("InventoryReportTabular.rpt"),
            .parameters = {dpStart->date(), dpEnd->date(), locationID(), database::pickListKey(itemClass),
                           database::pickListName(itemClass), locationName()},
            .caption = QStringLiteral("Inventory Report"),
            .groupTree = false};
}

}  // namespace reports
