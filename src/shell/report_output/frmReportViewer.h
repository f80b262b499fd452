#pragma once

#include "shell/report_output/ReportView.h"

#include <QWidget>

namespace shell {

// The report viewer inside the main window (shown by ShowReport). Several can be open at once,
// each with its own report.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    // Set before the caption: whether the group tree shows.
    void setShowGroupTree(bool show) { state_.setShowGroupTree(show); }
    // Replaces the design caption; the first call loads the window with the current report.
    void setCaption(const QString& caption) { state_.setCaption(this, *CRViewer1, caption); }

    ReportView* CRViewer1;

protected:
    // Closing releases the current report.
    void closeEvent(QCloseEvent* event) override;

private:
    ViewerWindowState state_;
};

}  // namespace shell
