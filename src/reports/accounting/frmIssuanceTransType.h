#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QComboBox;

namespace reports {

class PurchaseTypeChoice;

// "Purchase Subsidiary Ledger" of all suppliers (ReportOption 2): one location's receipts over
// a checked range of days, of one purchase type or all of them, by supplier.
class frmIssuanceTransType : public ReportWindow {
    Q_OBJECT
public:
    explicit frmIssuanceTransType(QWidget* parent = nullptr);

    int ReportOption() const { return reportOption_; }
    void setReportOption(int reportOption) { reportOption_ = reportOption; }

    QCheckBox* chkAll;
    QComboBox* cboTransType;
    std::array<QDateEdit*, 2> dtpPeriod{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    PurchaseTypeChoice* purchaseType_;
    int reportOption_ = 2;
};

}  // namespace reports
