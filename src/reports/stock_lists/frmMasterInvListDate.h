#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace reports {

class CodeLookupFrame;

// "Master Inventory List": the physical count sheets of one location, by formulary, by unit of
// measure (one unit or all), by supplier (one supplier or all) or plain; "Negative OnHand" keeps
// only the items below zero. The export is offered before the sheet shows.
class frmMasterInvListDate : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMasterInvListDate(QWidget* parent = nullptr);

    QDateEdit* dtpReportDate;
    QCheckBox* chkNegative;
    QGroupBox* fraReportType;
    QRadioButton* chkFormulary;
    QRadioButton* chkUOM;
    QRadioButton* chkSupplier;
    QRadioButton* OptNone;
    CodeLookupFrame* fraSupplier;
    CodeLookupFrame* fraUOM;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    void showFilter();
};

}  // namespace reports
