#pragma once

#include "purchase_orders/ConsumptionFigures.h"
#include "purchase_orders/FreeGoodsGrid.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace shell {
class CellPad;
}
namespace ui {
class Chart;
}

namespace purchase_orders {

// The consumption dialog of one order line: the item's withdrawals at the ordering location
// charted month by month, its stock, packing and cost, and the quantity to order by minimum
// stock or by average consumption over the delivery time, all in the item's own unit (packing,
// the pieces in one unit, is shown for information only). It also edits the order's free
// goods, which it takes from the entry window and gives back to it; they are saved with the
// order, never by the dialog.
//
// Set the inputs, show it modally (ui::showModal) and read the outputs afterwards. Applying
// sets every output, Applied and the free goods; HaveEntry tells whether the line should take
// the figures (a For Order above 0). Closing sets nothing: HaveEntry and Applied stay false.
// The period ends with the month before the server date's. With NoUpdate (an order already
// processed) the dialog only shows: the free goods are read-only and nothing can be applied.
class frmGraphCons : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphCons(QWidget* parent = nullptr);
    ~frmGraphCons() override;

    // Inputs; the figures are also outputs.
    QString ItemCode() const { return itemCode_; }
    void setItemCode(const QString& code) { itemCode_ = code; }
    QString LocationID() const { return locationID_; }
    void setLocationID(const QString& id) { locationID_ = id; }
    QString Location() const { return location_; }
    void setLocation(const QString& name) { location_ = name; }
    // The line's consumption period, "MM/dd/yyyy"; empty for the default.
    QString StartDate() const { return startDate_; }
    void setStartDate(const QString& date) { startDate_ = date; }
    QString EndDate() const { return endDate_; }
    void setEndDate(const QString& date) { endDate_ = date; }
    inv::Decimal MinStock() const { return minStock_; }
    void setMinStock(const inv::Decimal& minStock) { minStock_ = minStock; }
    // True: the line is ordered by minimum stock.
    bool MinStockOrAvg() const { return minStockOrAvg_; }
    void setMinStockOrAvg(bool byMinimumStock) { minStockOrAvg_ = byMinimumStock; }
    int Free() const { return free_; }
    void setFree(int free) { free_ = free; }
    bool NoUpdate() const { return noUpdate_; }
    void setNoUpdate(bool noUpdate) { noUpdate_ = noUpdate; }
    const std::vector<FreeGoodsLine>& FreeGoods() const { return freeGoods_; }
    void setFreeGoods(std::vector<FreeGoodsLine> lines) { freeGoods_ = std::move(lines); }

    // Outputs of an application.
    inv::Decimal ForOrder() const { return forOrder_; }  // the line's units, in the item's own unit
    inv::Decimal AvgCons() const { return avgCons_; }
    inv::Decimal DownTime() const { return downTime_; }  // delivery time in months
    bool HaveEntry() const { return haveEntry_; }
    bool Applied() const { return applied_; }

    QLabel* lblProdCode = nullptr;
    QLabel* lblProdName = nullptr;
    QLabel* lblQuantity = nullptr;
    QLabel* lblForOrder = nullptr;
    QLabel* lblWithdraw = nullptr;
    QLabel* lblPacking = nullptr;
    QLineEdit* txtMonths = nullptr;
    QLineEdit* txtMinStock = nullptr;
    QRadioButton* optMinStock = nullptr;
    QLabel* lblAveCons = nullptr;
    QRadioButton* optAveCons = nullptr;
    QLabel* lblOnHand = nullptr;
    QLabel* lblAveCost = nullptr;
    QLabel* lblTotalCost = nullptr;
    QLineEdit* txtFree = nullptr;
    // The up-down buttons of Free: two arrows beside the box, which may be empty.
    QToolButton* udFreeUp = nullptr;
    QToolButton* udFreeDown = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QLabel* lblTotalCons = nullptr;
    QLabel* lblMonths = nullptr;
    QComboBox* cboGraph = nullptr;
    ui::Chart* MSChart1 = nullptr;
    shell::CellPad* geFree = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildItemFrame();
    QWidget* buildGraphFrame();
    QWidget* buildFreeFrame();
    void connectControls();

    // The opening: every figure rebuilt from the inputs.
    void Activate();
    void LoadItemInfo();
    void ShowConsumption();
    void UpdateOrderFigures();
    void cboGraph_Click();
    void txtMinStock_Change();
    void stepFree(int step);
    void Apply();
    // Runs a handler; a failure is shown and the dialog goes on.
    void handle(const std::function<void()>& handler);

    QString itemCode_;
    QString locationID_;
    QString location_;
    QString startDate_;
    QString endDate_;
    inv::Decimal minStock_;
    bool minStockOrAvg_ = false;
    int free_ = 0;
    bool noUpdate_ = false;
    std::vector<FreeGoodsLine> freeGoods_;
    inv::Decimal forOrder_;
    inv::Decimal avgCons_;
    inv::Decimal downTime_;
    // What the dialog shows of the item, kept as figures: its stock, list cost (four decimals)
    // and average consumption over the period (four decimals), and the order figures they give.
    inv::Decimal onHand_;
    inv::Decimal listCost_;
    inv::Decimal average_;
    OrderFigures figures_;
    bool haveEntry_ = false;
    bool applied_ = false;
    bool opening_ = false;
    FreeGoodsGrid* freeGrid_ = nullptr;  // owned by its grid
};

}  // namespace purchase_orders
