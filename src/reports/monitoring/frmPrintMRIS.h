#pragma once

#include "reports/ReportWindow.h"

class QLineEdit;

namespace reports {

// "Print MRIS": the MRIS of one transfer printed again, found by its document number and its
// target location (typed, or picked from the transfers to that location). Only a transfer that
// is found is printed.
class frmPrintMRIS : public ReportWindow {
    Q_OBJECT
public:
    explicit frmPrintMRIS(QWidget* parent = nullptr);

    shell::DataCombo* cboTargetLocation;
    QLineEdit* txtDocNum;
    QPushButton* cmdInvoice;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;

private:
    bool checkDocumentOnLeave();
    void pickTransfer();
    void refuse(const QString& message);
};

}  // namespace reports
