#include "shell/report_output/ReportOutput.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/ValueFormat.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowOpening.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportConnections.h"
#include "shell/report_output/ReportPrinting.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell/report_output/frmReportViewerModal.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace shell {

std::shared_ptr<report::Report> gReport;

namespace {

QPointer<QMdiArea> host;

// Opens the file as the current report, with the report texts and a connection of its own.
report::Report& openCurrent(const QString& reportFile, std::shared_ptr<db::Connection> connection = nullptr) {
    std::shared_ptr<report::Report> opened = report::Report::open(reportFile);
    opened->setTexts(session::current().gCompany, session::current().gAddress1);
    gReport = readingOn(std::move(opened), connection ? std::move(connection) : takeReportConnection());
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

// A viewer in front with the keyboard on its page now, and again once the caller's action has
// finished: when the caller took the front back meanwhile (a register reloading its list after
// printing focuses its grid) or the keyboard went elsewhere; a window the user went on to keeps
// the front.
void bringToFront(QMdiSubWindow& frame, ReportView& view, QMdiSubWindow* caller) {
    const auto toFront = [frame = QPointer<QMdiSubWindow>(&frame), page = QPointer<QWidget>(view.scrPage)] {
        if (!frame || !frame->mdiArea() || !frame->isVisible())
            return;
        ui::activateFrame(*frame);
        if (page)
            page->setFocus();
    };
    toFront();
    QTimer::singleShot(0, &frame, [toFront, frame = QPointer<QMdiSubWindow>(&frame),
                                   caller = QPointer<QMdiSubWindow>(caller)] {
        const QMdiSubWindow* active = frame->mdiArea() ? frame->mdiArea()->activeSubWindow() : nullptr;
        if ((caller && active == caller) || (active == frame && !frame->isAncestorOf(QApplication::focusWidget())))
            toFront();
    });
}

std::shared_ptr<report::Report> currentReport() {
    if (!gReport)
        throw inv::Error(-1, QStringLiteral("Report"), QStringLiteral("No report is open."));
    return gReport;
}

}  // namespace

void OpenReport(const QString& reportFile, const QVariantList& params, std::shared_ptr<db::Connection> connection) {
    fillInOrder(openCurrent(reportFile, std::move(connection)).parameters(), params);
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
    // It fills the workspace, its page as wide as the view.
    viewer->resize(host ? host->viewport()->size() : ui::openingRoom(*viewer).size());
    if (host) {
        QMdiSubWindow* caller = host->activeSubWindow();
        QMdiSubWindow* frame = ui::addToWorkspace(*host, *viewer);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        ui::openInRoom(*viewer);
        addViewerCloseKeys(*viewer);
        bringToFront(*frame, *viewer->CRViewer1, caller);
    } else {
        viewer->show();
        ui::openInRoom(*viewer);
        addViewerCloseKeys(*viewer);
        viewer->raise();
        viewer->activateWindow();
    }
}

void ShowReportModal(bool showGroupTree, const QString& caption) {
    auto viewer = std::make_unique<frmReportViewerModal>(host ? host->window() : nullptr);
    viewer->setShowGroupTree(showGroupTree);
    viewer->setCaption(caption);
    // Over the main window's workspace, as a viewer inside it would be.
    if (host) {
        viewer->move(host->viewport()->mapToGlobal(QPoint(0, 0)));
        viewer->resize(host->viewport()->size());
    } else {
        viewer->resize(ui::openingRoom(*viewer).size());
    }
    addViewerCloseKeys(*viewer);
    ui::showModal(viewer.get());
}

QString ExportReportToSpreadsheet(const QString& path) {
    report::OutputFile output(path, report::OutputKind::Spreadsheet, workstationDatabase());
    currentReport()->run()->writeXlsx(output);
    return output.path();
}

void setReportHost(QMdiArea* area) { host = area; }
QMdiArea* reportHost() { return host; }

}  // namespace shell
