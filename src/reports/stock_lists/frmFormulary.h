#pragma once

#include "reports/ReportWindow.h"

class QLabel;
class QProgressBar;

namespace reports {

// One window for six reports of one location, chosen by ReportType: 1 "Formulary Report",
// 2 "Price List by Formulary", 3 "For Order Report by Generic", 4 "For Order Report by Brand",
// 5 "Unprocessed PR Report", 6 "Undelivered PO Report".
class frmFormulary : public ReportWindow {
    Q_OBJECT
public:
    explicit frmFormulary(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

    QLabel* lblStatus;
    QProgressBar* pb;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    QString title() const;

    int reportType_ = 1;
};

}  // namespace reports
