#include "reports/accounting/frmConsolidated.h"

#include "reports/LocationChoice.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"

#include <QDateEdit>
#include <QListWidget>

namespace reports {

frmConsolidated::frmConsolidated(QWidget* parent)
    : ReportWindow(QStringLiteral("frmConsolidated"), QString(), parent) {
    const auto period = addPeriodFrame("dpStart", "dpEnd");
    dpStart = period[0];
    dpEnd = period[1];
    QWidget* frame = nullptr;
    lstLocation = newLocationChoice(this, &frame);
    addRow(frame);
    addButtons();
}

void frmConsolidated::load() {
    if (reportOption_ == 2)
        setWindowTitle(QStringLiteral("Summary of Sales"));
    shell::GetServerDate();
    const QDate serverDate = session::current().gServerDate.date();
    dpStart->setDate(serverDate);
    dpEnd->setDate(serverDate);
    loadLocationChoice(*lstLocation);
    lstLocation->setFocus();
}

// Nothing chosen, nothing done: the window stays open.
bool frmConsolidated::check() { return !chosenLocationIDs(*lstLocation).isEmpty(); }

// The chosen locations travel as a list of keys; the period's last day is taken in whole.
ReportRun frmConsolidated::request(db::Connection&) {
    return {.file = QStringLiteral("SummaryOfSales_Consolidated.rpt"),
            .parameters = {dpStart->date(), dpEnd->date(), chosenLocationIDs(*lstLocation),
                           chosenLocationNames(*lstLocation).join(QStringLiteral(" , ")),
                           session::current().gCurrentUser->EmployeeName(), session::current().gCompany},
            .caption = QStringLiteral("Summary of Sales"),
            .groupTree = false};
}

}  // namespace reports
