/*
 * Builds a one-location window whose report type picks both the title and the file: type 1 prints
 * corrections by date, and any other value prints the all-transactions summary. The caption is the
 * same either way.
 */
#include "reports/monitoring/frmCorrectionReport.h"

namespace reports {

frmCorrectionReport::frmCorrectionReport(QWidget* parent)
    : ReportWindow(QStringLiteral("frmCorrectionReport"), QStringLiteral("Report on Corrections"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    addButtons();
}

void frmCorrectionReport::load() {
    setWindowTitle(reportType_ == 1 ? QStringLiteral("Report on Corrections") : QStringLiteral("Inventory Summary Report"));
}

ReportRun frmCorrectionReport::request(db::Connection&) {
    // Only the location key is sent, so neither report takes a date range from this window.
    return {.file = reportType_ == 1 ? QStringLiteral("rptCorrectionByDate.rpt") : QStringLiteral("AllTransactionsSummary.rpt"),
            .parameters = {locationID()},
            .caption = QStringLiteral("Report on Correction"),
            .groupTree = false};
}

}  // namespace reports
