/*
 * Offers a warehouse and a month, and picks one of four ledger files by report type. request
 * widens the picked day to its whole calendar month and passes the location key, the month's start
 * and its last day. Only some types carry the InvoiceSummary subreport.
 */
#include "reports/accounting/frmPurchaseLedger.h"

#include "reports/ReportPeriod.h"

#include <QDateEdit>
#include <algorithm>

namespace reports {

frmPurchaseLedger::frmPurchaseLedger(QWidget* parent)
    : ReportWindow(QStringLiteral("frmPurchaseLedger"), QStringLiteral("Purchase Subsidiary Ledger"), parent) {
    addLocationBox(LocationList::Warehouses);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Month"), DateForm::Month);
    addButtons();
}

void frmPurchaseLedger::load() { dtpReportDate->setDate(QDate::currentDate()); }

// The whole calendar month of the day picked: its first and its last day (the reports take in
// the whole of the last day).
ReportRun frmPurchaseLedger::request(db::Connection&) {
    const ReportPeriod month = ReportPeriod::month(dtpReportDate->date());
    const QVariantList values{locationID(), month.start, month.last()};
    const char* files[] = {"rptSubsidiaryLedger.rpt", "rptSubsidiaryLedger_2.rpt", "rptSubsidiaryLedger_3.rpt",
                           "rptSubsidiaryLedger_4.rpt"};
    // Out-of-range types are pulled to the ends: 0 or less prints file 1, and 5 or more prints
    // file 4. For example, type 3 selects files[2], rptSubsidiaryLedger_3.rpt.
    const int kind = std::clamp(reportType_, 1, 4);
    // Only types 2 and 3 get the subreport. The others get an empty subreport name and an empty
    // parameter list.
    const bool invoiceSummary = kind == 2 || kind == 3;
    return {.file = QString::fromLatin1(files[kind - 1]),
            .parameters = values,
            .subreport = invoiceSummary ? QStringLiteral("InvoiceSummary") : QString(),
            .subreportParameters = invoiceSummary ? values : QVariantList(),
            .caption = QStringLiteral("Purchase Subsidiary Ledger")};
}

}  // namespace reports
