#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// "Purchase Subsidiary Ledger" in its old format: one warehouse's receipts of one calendar
// month, of one kind: ReportType 1 purchases, 2 free goods, 3 initial stocks, 4 replacements.
class frmPurchaseLedger : public ReportWindow {
    Q_OBJECT
public:
    explicit frmPurchaseLedger(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

    QDateEdit* dtpReportDate;

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportType_ = 1;
};

}  // namespace reports
