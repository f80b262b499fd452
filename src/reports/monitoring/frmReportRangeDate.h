#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// A period and a location: the discounts received from suppliers (ReportType "1"), or, with the
// location hidden, the list of receiving reports of the period (ReportType "2"). The period is
// not checked.
class frmReportRangeDate : public ReportWindow {
    Q_OBJECT
public:
    explicit frmReportRangeDate(QWidget* parent = nullptr);

    QString ReportType() const { return reportType_; }
    void setReportType(const QString& reportType) { reportType_ = reportType; }

    QDateEdit* dtpReportDate;
    QDateEdit* dtEndDate;

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    QString reportType_ = QStringLiteral("1");
};

}  // namespace reports
