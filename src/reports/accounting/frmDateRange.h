#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QComboBox;

namespace reports {

class PurchaseTypeChoice;

// "Purchase Subsidiary Ledger (All)": the receipts of every location over a range of days, of
// one purchase type or all of them, in order of receiving report number.
class frmDateRange : public ReportWindow {
    Q_OBJECT
public:
    explicit frmDateRange(QWidget* parent = nullptr);

    QCheckBox* chkAll;
    QComboBox* cboTransType;
    QDateEdit* dpStart;
    QDateEdit* dpEnd;
    QPushButton* cmdOK;
    QPushButton* cmdClose;

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    PurchaseTypeChoice* purchaseType_;
};

}  // namespace reports
