#pragma once

#include "reports/ReportPeriod.h"
#include "reports/ReportWindow.h"

namespace reports {

// The master inventory list of one location arranged by formulary classification and generic,
// for the period that each of the two windows asks for (frmMasterInvListFormulary: a month;
// frmMasterInvListForDate: a range of days).
class FormularyListWindow : public ReportWindow {
    Q_OBJECT
protected:
    FormularyListWindow(const QString& name, QWidget* parent);
    virtual ReportPeriod period() const = 0;
    bool check() override;
    ReportRun request(db::Connection& connection) override;
};

}  // namespace reports
