#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// "Inventory Report Tabular": the movements of one item class at one location over a period,
// by kind, item by item. Only ReportType 1 prints.
class frmInventoryTabular : public ReportWindow {
    Q_OBJECT
public:
    explicit frmInventoryTabular(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

    shell::DataCombo* cboClass;
    QDateEdit* dpStart;
    QDateEdit* dpEnd;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportType_ = 1;
};

}  // namespace reports
