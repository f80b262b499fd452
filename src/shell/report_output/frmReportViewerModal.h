#pragma once

#include "shell/report_output/ReportView.h"

#include <QDialog>

namespace shell {

// The report viewer of its own that the caller waits for (shown by ShowReportModal).
class frmReportViewerModal : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewerModal(QWidget* parent = nullptr);

    // Set before the caption: whether the group tree shows.
    void setShowGroupTree(bool show) { state_.setShowGroupTree(show); }
    // Replaces the design caption; the first call loads the window with the current report.
    void setCaption(const QString& caption) { state_.setCaption(this, *CRViewer1, caption); }

    ReportView* CRViewer1;

    // Closing in any way (close box, Esc) releases the current report.
    void done(int result) override;

private:
    ViewerWindowState state_;
};

}  // namespace shell
