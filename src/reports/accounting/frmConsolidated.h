#pragma once

#include "reports/ReportWindow.h"

#include <QStringList>

class QListWidget;

namespace reports {

// "Summary of Sales" (ReportOption 2): the sales of several locations, chosen in a list, over a
// range of days.
class frmConsolidated : public ReportWindow {
    Q_OBJECT
public:
    explicit frmConsolidated(QWidget* parent = nullptr);

    int ReportOption() const { return reportOption_; }
    void setReportOption(int reportOption) { reportOption_ = reportOption; }

    QDateEdit* dpStart;
    QDateEdit* dpEnd;
    QListWidget* lstLocation;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    int reportOption_ = 2;
};

}  // namespace reports
