#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// "Master Inventory List": three reports of one location, chosen by ReportType: the master
// inventory list as of a day (empty or any other value), the items below their floor ("1"), the
// location's price list ("3").
class frmMasterInvListBIR : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMasterInvListBIR(QWidget* parent = nullptr);

    QString ReportType() const { return reportType_; }
    void setReportType(const QString& reportType) { reportType_ = reportType; }

    QDateEdit* dtpReportDate;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    QString reportType_;
};

}  // namespace reports
