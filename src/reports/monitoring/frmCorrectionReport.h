#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// "Inventory Summary Report" (ReportType 2): every kind of transaction of one location summed
// up; ReportType 1 prints the location's corrections of every date instead.
class frmCorrectionReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCorrectionReport(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportType_ = 2;
};

}  // namespace reports
