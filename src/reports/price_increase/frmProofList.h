#pragma once

#include "reports/ReportWindow.h"

#include <array>

class QRadioButton;

namespace reports {

// "Print ProofList - Selling Price Increase": the recorded selling-price changes of one
// warehouse over a period, for in-patient or out-patient prices (shell::PrintPriceIncreaseProofList).
class frmProofList : public ReportWindow {
    Q_OBJECT
public:
    explicit frmProofList(QWidget* parent = nullptr);

    QDateEdit* txtStartDate;
    QDateEdit* txtEndDate;
    std::array<QRadioButton*, 2> optInPatient{};  // "In-Patient", "Out-Patient"

protected:
    void load() override;
    ReportRun request(db::Connection& connection) override;
};

}  // namespace reports
