/*
 * Collects a location, a period and, for WhatReport 1, an idle-item switch, then picks one of four
 * report files and its values by WhatReport. load sets the dates, the switch and the title from
 * WhatReport, so WhatReport must be set before the window loads; check tests the period before
 * request builds the run.
 */
#include "reports/monitoring/frmMonitor.h"

#include "session/Session.h"
#include "shell/entry/FormRows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace reports {

namespace {

// A site rule read from the current session; it decides both whether the switch shows and which
// monitoring file prints.
bool monitorsWithoutIdleItems() { return session::current().gSiteRules.monitorsWithoutIdleItems(); }

}  // namespace

frmMonitor::frmMonitor(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMonitor"), QStringLiteral("Inventory Monitoring"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas, true, QStringLiteral("Source Location"));
    dtpPeriod[0] = addDateBox("dtpPeriod_0", QStringLiteral("Report Period"), DateForm::Day);
    dtpPeriod[1] = addDateBox("dtpPeriod_1", QStringLiteral("to"), DateForm::Day);
    chkExclude = shell::newCheck(this, "chkExclude", QStringLiteral("Exclude items w/ no transactions"));
    addRow(chkExclude);
    addButtons();
    // OK and Cancel name the first two buttons that addButtons left in cmdOptions.
    cmdOK = cmdOptions[0];
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = cmdOptions[1];
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmMonitor::load() {
    for (QDateEdit* date : dtpPeriod)
        date->setDate(QDate::currentDate());
    // The switch is shown and ticked only for report 1 under that rule; otherwise it stays hidden
    // and unticked, so report 1 then sends "N".
    const bool exclusion = whatReport_ == 1 && monitorsWithoutIdleItems();
    chkExclude->setVisible(exclusion);
    chkExclude->setChecked(exclusion);
    setWindowTitle(whatReport_ == 1   ? QStringLiteral("Inventory Monitoring Report")
                   : whatReport_ == 2 ? QStringLiteral("Inventory Master Report")
                                      : QStringLiteral("Inventory Monitoring"));
}

bool frmMonitor::check() {
    return checkPeriod(dtpPeriod[0]->date(), dtpPeriod[1]->date(), QStringLiteral("Invalid Report Period..."));
}

ReportRun frmMonitor::request(db::Connection&) {
    const QDate start = dtpPeriod[0]->date();
    const QDate end = dtpPeriod[1]->date();
    const session::Session& site = session::current();
    switch (whatReport_) {
    case 1:
        // The end is sent twice: third as the day after it, so a period that ends on the last day
        // of a month hands over the first of the next, and last as the day itself.
        return {.file = monitorsWithoutIdleItems() ? QStringLiteral("InventoryMonitoringTORF.rpt")
                                                   : QStringLiteral("InventoryMonitoring.rpt"),
                .parameters = {locationID(), start, end.addDays(1), site.gCompany, site.gAddress1, locationName(),
                               chkExclude->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), end},
                .caption = QStringLiteral("Inventory Monitoring Report"),
                .offerExport = true};
    case 2:
        return {.file = QStringLiteral("InventoryReport.rpt"),
                .parameters = {locationID(), start, end},
                .caption = QStringLiteral("Inventory Master Report")};
    case 3:
        return {.file = QStringLiteral("DispensedItems.rpt"),
                .parameters = {locationID(), start, end, locationName(), site.gCompany},
                .caption = QStringLiteral("Cost Center Utilization of Drugs/Supplies"),
                .groupTree = false};
    // WhatReport 4, and any value other than 1 to 3, prints the corrections.
    default:
        return {.file = QStringLiteral("rptCorrectionByDate.rpt"),
                .parameters = {locationID(), start, end},
                .caption = QStringLiteral("Report On Corrections")};
    }
}

}  // namespace reports
