#include "reports/accounting/frmConsolidated.h"

#include "platform/ui/MessageBox.h"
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

// Nothing chosen: the user is told so, and the window stays open with the list to choose from.
bool frmConsolidated::check() {
    if (!chosenLocationIDs(*lstLocation).isEmpty())
        return true;
    ui::showMessage(QStringLiteral("Please select at least one location."), ui::Icon::None, ui::Buttons::Ok, QString(),
                    this);
    lstLocation->setFocus();
    return false;
}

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
