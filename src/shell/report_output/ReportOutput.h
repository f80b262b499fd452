#pragma once

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "session/Session.h"

#include <QString>
#include <QVariantList>
#include <memory>

class QMdiArea;

namespace shell {

// The current report: set by OpenReport and PrintReport, read by OpenSubreport, the viewers
// (when they load) and the spreadsheet export; released when any viewer closes.
extern std::shared_ptr<report::Report> gReport;

// Opens a report file (full path: report::reportPath("PO.rpt")) as gReport, hands it the report
// texts gCompany and gAddress1 and a connection of its own, held as long as the report: the one
// given (where its work table was filled), else one taken then (takeReportConnection). Fills its
// parameter fields in order from the values: later fields keep no value, extra values are
// ignored; the fields "{?SupplierID}" and "{?@SupplierCode}" get the value followed by one
// blank. Errors (missing file, bad definition, wrong value, no connection) come back as
// inv::Error.
void OpenReport(const QString& reportFile, const QVariantList& params,
                std::shared_ptr<db::Connection> connection = nullptr);

// Fills the named subreport of gReport in the same way.
void OpenSubreport(const QString& subreportName, const QVariantList& params);

// Opens the report as gReport and prints it at once, with the printer dialog first when prompt
// is set. Needs a value for every parameter field; a value for a number field that reads as a
// number is passed rounded to two decimals (as "##,###,##0.00"). Returns false when the user
// cancelled the printer dialog.
bool PrintReport(const QString& reportFile, bool prompt, const QVariantList& params);

// Shows gReport in a new viewer inside the main window (frmReportViewer); returns at once.
void ShowReport(bool showGroupTree, const QString& caption);
// Shows gReport in a new modal viewer (frmReportViewerModal); returns when it is closed.
void ShowReportModal(bool showGroupTree, const QString& caption);

// Writes gReport as a spreadsheet file (".xlsx"); returns the path written.
QString ExportReportToSpreadsheet(const QString& path);

// The main window's area for child windows, where ShowReport places its viewers. Without one
// a viewer is a window of its own.
void setReportHost(QMdiArea* area);
QMdiArea* reportHost();

}  // namespace shell
