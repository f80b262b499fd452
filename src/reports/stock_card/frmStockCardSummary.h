#pragma once

#include "reports/stock_card/StockCardPrinting.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

// The stock card's summary: the period's totals by kind of movement for the item and location
// listed (StockCardData.h), read afresh at every showing, and their printout
// (StockCardSummary.rpt) in the report viewer, after which it closes. Escape closes it without
// printing.
class frmStockCardSummary : public QDialog {
    Q_OBJECT
public:
    explicit frmStockCardSummary(QWidget* parent = nullptr);

    // Inputs, set before it is shown.
    void setRequest(const StockCardRequest& request) { request_ = request; }
    void setLocation(const QString& location) { heading_.location = location; }
    void setProductName(const QString& name) { heading_.productName = name; }
    void setItemFigures(const QString& onHand, const QString& packing, const QString& averageCost,
                        const QString& listCost);

    QLabel* lblTitle = nullptr;
    std::array<QLineEdit*, 8> txtQuantity{};
    std::array<QLineEdit*, 8> txtCost{};
    std::array<QLineEdit*, 3> txtSales{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void print();

    StockCardRequest request_;
    SummaryHeading heading_;
};

}  // namespace reports
