#pragma once

#include "reports/ReportWindow.h"

class QGroupBox;
class QRadioButton;

namespace reports {

// The summaries of what a location issued over a checked range of days (ReportOption 1
// detailed, 5 by item, 7 by classification), for one kind of issue or all, and the old-format
// physical count report of the location (ReportOption 6).
class frmIssuance : public ReportWindow {
    Q_OBJECT
public:
    explicit frmIssuance(QWidget* parent = nullptr);

    int ReportOption() const { return reportOption_; }
    void setReportOption(int reportOption) { reportOption_ = reportOption; }

    std::array<QDateEdit*, 2> dtpPeriod{};
    QGroupBox* Frame1;  // the kind of issue; the opener shows it for the summaries
    QRadioButton* optAll;
    QRadioButton* optRetail;
    QRadioButton* optConsumption;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The kind of issue chosen: "A" all, "Y" retail, "N" consumption.
    QString issueKind() const;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportOption_ = 1;
};

}  // namespace reports
