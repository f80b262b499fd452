/*
 * Opens a printed transfer report with the trimmed target and document number as its two
 * parameters and shows it, keeping a busy cursor up while it does.
 */
#include "stock_movements/TransferPrinting.h"

#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "shell/report_output/ReportOutput.h"

namespace stock_movements {

void showTransferDocument(const QString& reportFile, const QString& targetLocationID,
                          const QString& documentNumber) {
    const ui::BusyCursor busy;
    shell::OpenReport(report::reportPath(reportFile), {targetLocationID.trimmed(), documentNumber.trimmed()});
    shell::ShowReport(false, QStringLiteral("MRIS Report"));
}

}  // namespace stock_movements
