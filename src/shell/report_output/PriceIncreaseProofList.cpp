/*
 * Turns the proof list's texts into report parameter values, opens the report through OpenReport
 * and hands it to ShowReport.
 */
#include "shell/report_output/PriceIncreaseProofList.h"

#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "shell/report_output/ReportOutput.h"

#include <QDate>

namespace shell {

QVariantList PriceIncreaseProofListValues(const QString& locationID, const QString& kind, const QString& fromDay,
                                          const QString& toDay) {
    const QString format = QStringLiteral("MM/dd/yyyy");
    // A day text that does not match the format yields an invalid QDate, which is passed on as it
    // is.
    return {locationID.trimmed(), kind, QDate::fromString(fromDay, format), QDate::fromString(toDay, format)};
}

void PrintPriceIncreaseProofList(const QString& locationID, const QString& kind, const QString& fromDay,
                                 const QString& toDay) {
    // The hourglass lasts until ShowReport has returned, which it does at once.
    const ui::BusyCursor busy;
    OpenReport(report::reportPath(kPriceIncreaseProofListFile),
               PriceIncreaseProofListValues(locationID, kind, fromDay, toDay));
    ShowReport(false, kPriceIncreaseProofListCaption);
}

}  // namespace shell
