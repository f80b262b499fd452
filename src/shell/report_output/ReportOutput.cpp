#include "shell/report_output/ReportOutput.h"

#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/report/ValueFormat.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportPrinting.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell/report_output/frmReportViewerModal.h"
#include "shell/windows/WorkspacePlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>

namespace shell {

std::shared_ptr<report::Report> gReport;

namespace {

QPointer<QMdiArea> host;

// Opens the file as the current report, with the report texts and the signed-on connection.
report::Report& openCurrent(const QString& reportFile) {
    gReport = report::Report::open(reportFile);
    gReport->setTexts(session::current().gCompany, session::current().gAddress1);
    gReport->setConnection(&session::SQLConnection());
    return *gReport;
}

// Fields filled in order; the two supplier-code fields get a trailing blank, which the report's
// data compares away (its text parameters are matched trimmed).
void fillInOrder(report::ReportPart& part, const QVariantList& params) {
    const int count = std::min(part.parameterCount(), int(params.size()));
    for (int i = 0; i < count; ++i) {
        const QString& name = part.parameterField(i).name;
        if (name == QLatin1String("{?@SupplierCode}") || name == QLatin1String("{?SupplierID}"))
            part.setValue(i, params[i].toString() + ' ');
        else
            part.setValue(i, params[i]);
    }
}

std::shared_ptr<report::Report> currentReport() {
    if (!gReport)
        throw inv::Error(-1, QStringLiteral("Report"), QStringLiteral("No report is open."));
    return gReport;
}

}  // namespace

void OpenReport(const QString& reportFile, const QVariantList& params) {
    fillInOrder(openCurrent(reportFile).parameters(), params);
}

void OpenSubreport(const QString& subreportName, const QVariantList& params) {
    fillInOrder(currentReport()->subreport(subreportName), params);
}

bool PrintReport(const QString& reportFile, bool prompt, const QVariantList& params) {
    report::Report& r = openCurrent(reportFile);
    report::ReportPart& part = r.parameters();
    if (params.size() < part.parameterCount())
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("The report %1 needs %2 parameter values; %3 were given.")
                             .arg(r.fileName())
                             .arg(part.parameterCount())
                             .arg(params.size()));
    // Only number fields are rounded: a document number "0012" in a text field stays as it is.
    for (int i = 0; i < part.parameterCount(); ++i) {
        double number = 0;
        if (part.parameterField(i).type == report::ValueType::Number && report::readNumber(params[i], &number))
            part.setValue(i, report::formatNumber(number, QStringLiteral("##,###,##0.00")));
        else
            part.setValue(i, params[i]);
    }
    return PrintDocument(*r.run(), prompt);
}

void ShowReport(bool showGroupTree, const QString& caption) {
    auto* viewer = new frmReportViewer;
    viewer->setShowGroupTree(showGroupTree);
    try {
        viewer->setCaption(caption);
    } catch (...) {
        delete viewer;
        throw;
    }
    if (host) {
        QMdiSubWindow* window = host->addSubWindow(viewer);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        placeInsideWorkspace(*window, QSize(900, 650));
        // The keys (zoom, the frame's Ctrl+F4) reach the new viewer at once.
        host->setActiveSubWindow(window);
        viewer->CRViewer1->scrPage->setFocus();
    } else {
        viewer->show();
    }
}

void ShowReportModal(bool showGroupTree, const QString& caption) {
    auto viewer = std::make_unique<frmReportViewerModal>(host ? host->window() : nullptr);
    viewer->setShowGroupTree(showGroupTree);
    viewer->setCaption(caption);
    ui::showModal(viewer.get());
}

QString ExportReportToSpreadsheet(const QString& path) {
    return currentReport()->run()->writeXlsx(path);
}

void setReportHost(QMdiArea* area) { host = area; }
QMdiArea* reportHost() { return host; }

}  // namespace shell
