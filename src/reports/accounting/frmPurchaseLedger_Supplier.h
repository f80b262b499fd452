#pragma once

#include "reports/ReportWindow.h"

class QLineEdit;

namespace reports {

// "Purchase Subsidiary Ledger" of one supplier: the supplier's receipts at one warehouse over a
// range of days, each with its lines, and the invoice summary.
class frmPurchaseLedger_Supplier : public ReportWindow {
    Q_OBJECT
public:
    explicit frmPurchaseLedger_Supplier(QWidget* parent = nullptr);

    int ReportType() const { return reportType_; }
    void setReportType(int reportType) { reportType_ = reportType; }

    QLineEdit* txtSupplierCode;
    QPushButton* cmdSearch;
    QLineEdit* txtSupplierName;
    std::array<QDateEdit*, 2> dtpPeriod{};

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    bool checkSupplier();

    int reportType_ = 1;
};

}  // namespace reports
