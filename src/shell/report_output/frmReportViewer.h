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
    void setShowGroupTree(bool show) { showGroupTree_ = show; }
    // Replaces the design caption; the first call loads the window with the current report.
    void setCaption(const QString& caption);

    ReportView* CRViewer1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool showGroupTree_ = false;
    bool loaded_ = false;
};

}  // namespace shell
