/*
 * Provides two helpers for reprinting an MRIS. One checks the withdraw header table for a document
 * number sent to a target location; the other picks the full or the small report file by the
 * target location key.
 */
#include "reports/monitoring/MrisReprint.h"

#include "platform/db/Connection.h"

namespace reports {

bool mrisExists(db::Connection& connection, const QString& targetLocationID, const QString& documentNumber) {
    // Both values are trimmed before binding, and any positive count means the transfer exists.
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE TransNum = ? AND TargetLocationID = ?"),
                       {documentNumber.trimmed(), targetLocationID.trimmed()})
               .toInt() > 0;
}

QString mrisReportFile(const QString& targetLocationID) {
    // The comparison is exact text after trimming: " 20 " gets the full form, but "020" gets the
    // small one.
    return targetLocationID.trimmed() == QLatin1String("20") ? QStringLiteral("rptMRISReport.rpt")
                                                             : QStringLiteral("rptMRISReport_Small.rpt");
}

}  // namespace reports
