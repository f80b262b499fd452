#include "shell/report_output/frmReportViewerModal.h"

#include "shell/report_output/ReportOutput.h"

#include <QVBoxLayout>

namespace shell {

frmReportViewerModal::frmReportViewerModal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportViewerModal"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);
    CRViewer1 = new ReportView(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
}

void frmReportViewerModal::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (loaded_)
        return;
    LoadCurrentReport(*CRViewer1, showGroupTree_);
    loaded_ = true;
}

void frmReportViewerModal::done(int result) {
    gReport.reset();
    QDialog::done(result);
}

}  // namespace shell
