#pragma once

#include "reports/ReportWindow.h"

namespace reports {

// "Expiring Drugs": the lots of one location that expire in a period, as they came in through
// purchases (ExpiredType 1), stock transfers (2) or were found by the physical count (3 and any
// other kind). The period is not checked.
class frmExpiringDrugs : public ReportWindow {
    Q_OBJECT
public:
    explicit frmExpiringDrugs(QWidget* parent = nullptr);

    int ExpiredType() const { return expiredType_; }
    void setExpiredType(int expiredType) { expiredType_ = expiredType; }

    QDateEdit* dpStart;
    QDateEdit* dpEnd;

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;

private:
    int expiredType_ = 1;
};

}  // namespace reports
