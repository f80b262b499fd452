#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace reports {

// "Price List": the prices of one location's items, by item classification, by product name, or
// as a check list.
class frmPriceList : public ReportWindow {
    Q_OBJECT
public:
    explicit frmPriceList(QWidget* parent = nullptr);

    QGroupBox* fraSorting;
    std::array<QRadioButton*, 2> optSorting{};  // "Classification", "Product Name"
    QCheckBox* chkPrint;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;
};

}  // namespace reports
