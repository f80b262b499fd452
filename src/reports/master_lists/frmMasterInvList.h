#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace reports {

// "Master Inventory List": the monthly list of one location, or of the special areas together,
// plain, by supplier, or only the items with stock or below zero; its export is offered before
// it shows.
class frmMasterInvList : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMasterInvList(QWidget* parent = nullptr);

    QDateEdit* dtpReportDate;
    QCheckBox* chkSpecialAreas;
    QCheckBox* chkBySupplier;
    QGroupBox* Frame1;
    QRadioButton* optExZero;
    QRadioButton* optNegQty;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    void specialAreasChanged(bool ticked);
    void bySupplierChanged(bool ticked);
    void clearOptions();

    // The location shown before "Special Areas" was ticked.
    QString locationBefore_;
};

}  // namespace reports
