#pragma once

#include "reports/ReportWindow.h"

#include <array>

class QCheckBox;

namespace reports {

// "Inventory Monitoring": four reports of one location over a period, chosen by WhatReport:
// 1 the inventory monitoring report (its export offered before it shows), 2 the inventory
// report, 3 the cost center utilization, 4 the report on corrections. The period is checked.
class frmMonitor : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);

    int WhatReport() const { return whatReport_; }
    void setWhatReport(int whatReport) { whatReport_ = whatReport; }

    std::array<QDateEdit*, 2> dtpPeriod{};  // start, end
    QCheckBox* chkExclude;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    int whatReport_ = 1;
};

}  // namespace reports
