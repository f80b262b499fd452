#include "shell/report_output/frmReportViewer.h"

#include "shell/report_output/ReportOutput.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace shell {

frmReportViewer::frmReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 650);
    CRViewer1 = new ReportView(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
}

void frmReportViewer::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (loaded_)
        return;
    LoadCurrentReport(*CRViewer1, showGroupTree_);
    loaded_ = true;
}

void frmReportViewer::closeEvent(QCloseEvent* event) {
    gReport.reset();
    event->accept();
}

}  // namespace shell
