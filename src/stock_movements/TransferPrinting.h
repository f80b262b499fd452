#pragma once

#include <QString>

namespace stock_movements {

// The printed transfer (MRIS): every document with that number sent to that target location,
// one after the other, with its lines, their values and retail marks. Two layouts take the same
// two parameters, the target's LocationID and the document number.
inline const QString kMRISReport = QStringLiteral("rptMRISReport.rpt");
inline const QString kMRISReportSmall = QStringLiteral("rptMRISReport_Small.rpt");

// Shows a transfer document in a new modeless viewer ("MRIS Report", no group tree) on the
// signed-on connection; blanks around both values do not count. Failures throw inv::Error.
void showTransferDocument(const QString& reportFile, const QString& targetLocationID,
                          const QString& documentNumber);

}  // namespace stock_movements
