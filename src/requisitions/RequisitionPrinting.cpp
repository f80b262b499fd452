/*
 * Picks the short or full requisition form and prints it: the report opens with the company, its
 * address, the record number and an officer, then shows in a modal viewer.
 */
#include "requisitions/RequisitionPrinting.h"

#include "business/clsEmployee.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace requisitions {

QString requisitionReportFile(bool shortForm) {
    return shortForm ? QStringLiteral("RIV_Short.rpt") : QStringLiteral("RIV.rpt");
}

void printRequisition(qint64 recordNumber, bool shortForm) {
    {
        const ui::BusyCursor busy;
        const QString officer = shell::gEmployee ? shell::gEmployee->ValidatingOfficer : QString();
        shell::OpenReport(report::reportPath(requisitionReportFile(shortForm)),
                          {session::current().gCompany, session::current().gAddress1, recordNumber, officer});
    }
    shell::ShowReportModal(false, QStringLiteral("Request Invoice Voucher"));
}

}  // namespace requisitions
