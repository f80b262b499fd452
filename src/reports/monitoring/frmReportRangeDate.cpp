/*
 * Collects a period and a location and picks one of two reports by the ReportType text. The dates
 * start at today, have no bounds and are not checked against each other.
 */
#include "reports/monitoring/frmReportRangeDate.h"

#include "session/Session.h"

#include <QDateEdit>

namespace reports {

frmReportRangeDate::frmReportRangeDate(QWidget* parent)
    : ReportWindow(QStringLiteral("frmReportRangeDate"), QStringLiteral("Discount Report"), parent) {
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Period"), DateForm::Day);
    dtEndDate = addDateBox("dtEndDate", QStringLiteral("to"), DateForm::Day);
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    addButtons();
}

void frmReportRangeDate::load() {
    // The title is the discount one whatever ReportType holds.
    setWindowTitle(QStringLiteral("Discount Report By Supplier"));
    dtpReportDate->setDate(QDate::currentDate());
    dtEndDate->setDate(QDate::currentDate());
}

// Both lists take the whole last day of the period: the report files read up to, not
// including, the day after it.
ReportRun frmReportRangeDate::request(db::Connection&) {
    const session::Session& site = session::current();
    const QDate start = dtpReportDate->date();
    const QDate end = dtEndDate->date();
    // Only the exact text "2" picks the receiving-report list, which takes the company and address
    // but no location. Any other text, empty included, gives the discount list with the location
    // ID.
    if (reportType_ == QLatin1String("2"))
        return {.file = QStringLiteral("RRReport.rpt"),
                .parameters = {start, end, site.gCompany, site.gAddress1},
                .caption = QStringLiteral("List of Receiving Reports"),
                .groupTree = false};
    return {.file = QStringLiteral("ReportDiscountList.rpt"),
            .parameters = {start, end, locationID(), site.gAddress1},
            .caption = QStringLiteral("Report Discount From Supplier"),
            .groupTree = false};
}

}  // namespace reports
