/*
 * Opens the receiving register's printed documents in the main window's report viewer. Each
 * function shows a busy cursor, opens a report file from the reports folder with its parameters,
 * and shows it with a caption.
 */
#include "receiving/ReceivingPrinting.h"

#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace receiving {

namespace {
const QString kCaption = QStringLiteral("Receiving Report");
}

void showReceivingReport(qint64 recordNumber, bool shortForm) {
    // The busy cursor is held until the function returns, covering both opening and showing.
    const ui::BusyCursor busy;
    shell::OpenReport(report::reportPath(shortForm ? QStringLiteral("RRFormNew_Short.rpt")
                                                   : QStringLiteral("RRFormNew.rpt")),
                      {session::current().gCompany, session::current().gAddress1, recordNumber});
    shell::ShowReport(false, kCaption);
}

void showReturnDocument(const QString& documentNumber, const QString& supplierID, const QString& caption) {
    const ui::BusyCursor busy;
    shell::OpenReport(report::reportPath(QStringLiteral("rptReturnByDocument.rpt")),
                      {documentNumber.trimmed(), supplierID.trimmed()});
    shell::ShowReport(false, caption);
}

void showInvoice(const QString& invoiceNumber, const QString& supplierID) {
    const ui::BusyCursor busy;
    shell::OpenReport(report::reportPath(QStringLiteral("rptInvoice.rpt")),
                      {invoiceNumber.trimmed(), supplierID.trimmed()});
    shell::ShowReport(false, QStringLiteral("Print Invoice"));
}

}  // namespace receiving
