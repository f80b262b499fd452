/*
 * A dialog viewer built like the inner one. done() releases gReport on every way the dialog ends,
 * before QDialog finishes closing it.
 */
#include "shell/report_output/frmReportViewerModal.h"

#include "shell/report_output/ReportOutput.h"

namespace shell {

frmReportViewerModal::frmReportViewerModal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportViewerModal"));
    // Adds minimize and maximize buttons to the dialog frame.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);
    CRViewer1 = state_.attach(this);
}

void frmReportViewerModal::done(int result) {
    gReport.reset();
    QDialog::done(result);
}

}  // namespace shell
