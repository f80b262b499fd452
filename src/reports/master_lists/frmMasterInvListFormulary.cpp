/*
 * Builds the formulary window for one month: load sets the month picker to today, and period()
 * gives the whole calendar month of the picked day to the base class's check and request.
 */
#include "reports/master_lists/frmMasterInvListFormulary.h"

#include <QDateEdit>

namespace reports {

frmMasterInvListFormulary::frmMasterInvListFormulary(QWidget* parent)
    : FormularyListWindow(QStringLiteral("frmMasterInvListFormulary"), parent) {
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Month"), DateForm::Month);
    addButtons();
}

void frmMasterInvListFormulary::load() { dtpReportDate->setDate(QDate::currentDate()); }

ReportPeriod frmMasterInvListFormulary::period() const { return ReportPeriod::month(dtpReportDate->date()); }

}  // namespace reports
