#include "reports/master_lists/frmMasterInvListForDate.h"

#include <QDateEdit>

namespace reports {

// Builds the formulary window for a range of days with two day pickers, both set to today on load.
// period() turns them into ReportPeriod::days, and the base class does the check, the data refill
// and the request.
frmMasterInvListForDate::frmMasterInvListForDate(QWidget* parent)
    : FormularyListWindow(QStringLiteral("frmMasterInvListForDate"), parent) {
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Date"), DateForm::Day);
    dtpEndDate = addDateBox("dtpEndDate", QStringLiteral("to"), DateForm::Day);
    addButtons();
}

void frmMasterInvListForDate::load() {
    dtpReportDate->setDate(QDate::currentDate());
    dtpEndDate->setDate(QDate::currentDate());
}

ReportPeriod frmMasterInvListForDate::period() const {
    // The first and last days are passed in picker order.
    return ReportPeriod::days(dtpReportDate->date(), dtpEndDate->date());
}

}  // namespace reports
