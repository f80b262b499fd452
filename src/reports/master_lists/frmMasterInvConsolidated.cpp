/*
 * Builds a month report over several locations at once, picked in a list filled by
 * loadLocationChoice. check demands at least one pick. request builds the consolidated data for
 * the picked keys over the whole month of the chosen day, then passes the month text and the
 * picked names.
 */
#include "reports/master_lists/frmMasterInvConsolidated.h"

#include "reports/LocationChoice.h"
#include "reports/ReportPeriod.h"
#include "shell/WorkTableBuilders.h"

#include <QDateEdit>
#include <QListWidget>

namespace reports {

frmMasterInvConsolidated::frmMasterInvConsolidated(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMasterInvConsolidated"), QStringLiteral("Master Inventory Consolidated"),
                   parent) {
    QWidget* frame = nullptr;
    // newLocationChoice returns the list and hands back through frame the widget that holds it;
    // that frame, not the list, is what goes into the grid.
    lstLocation = newLocationChoice(this, &frame);
    addRow(frame);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Month:"), DateForm::Month);
    addButtons();
}

void frmMasterInvConsolidated::load() {
    dtpReportDate->setDate(QDate::currentDate());
    loadLocationChoice(*lstLocation);
    // Focus starts in the list, since picking locations comes first.
    lstLocation->setFocus();
}

QStringList frmMasterInvConsolidated::chosenLocationIDs() const { return reports::chosenLocationIDs(*lstLocation); }

QStringList frmMasterInvConsolidated::chosenLocationNames() const {
    return reports::chosenLocationNames(*lstLocation);
}

// Nothing chosen, nothing done.
bool frmMasterInvConsolidated::check() { return !chosenLocationIDs().isEmpty(); }

ReportRun frmMasterInvConsolidated::request(db::Connection& connection) {
    const ReportPeriod month = ReportPeriod::month(dtpReportDate->date());
    shell::BuildMasterInventoryConsolidated(connection, chosenLocationIDs(), month.start, month.end);
    // The names are joined with " , ", so "A" and "B" become "A , B".
    return {.file = QStringLiteral("rptMasterInvConsolidated.rpt"),
            .parameters = {month.text(), chosenLocationNames().join(QStringLiteral(" , "))},
            .caption = QStringLiteral("Master Inventory List (Consolidated)")};
}

}  // namespace reports
