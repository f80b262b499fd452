/*
 * A viewer inside the main window. It builds its view through ViewerWindowState, deletes itself
 * when closed, and releases the shared current report as it closes.
 */
#include "shell/report_output/frmReportViewer.h"

#include "shell/report_output/ReportOutput.h"

#include <QCloseEvent>

namespace shell {

frmReportViewer::frmReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 650);
    CRViewer1 = state_.attach(this);
}

void frmReportViewer::closeEvent(QCloseEvent* event) {
    // Only the shared gReport is released; the view still holds its own report until the window is
    // deleted.
    gReport.reset();
    event->accept();
}

}  // namespace shell
