#pragma once

#include "reports/ReportWindow.h"

class QComboBox;
class QRadioButton;

namespace reports {

// "Yearly Issuances Report" (ReportType 1): one location's issues of one item classification,
// month by month over the first or the second half of a year.
class frmIssuancesTabular : public ReportWindow {
    Q_OBJECT
public:
    explicit frmIssuancesTabular(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

    QComboBox* cboClass;
    QDateEdit* dpYear;
    QRadioButton* optFirst;
    QRadioButton* optSecond;

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportType_ = 1;
};

}  // namespace reports
