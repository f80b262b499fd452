#pragma once

#include "requisitions/ForOrderDetail.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class Chart;
}

namespace requisitions {

// The For Order detail of one item at one location over a consumption period: the item's
// profile, its monthly withdrawals charted with their total, and the figures of the shared For
// Order computation. Moving the start of the period recomputes everything; "&Use For Order"
// hands the quantity to order, the AMC and the period back.
//
// Set every input, show it modally (ui::showModal) and read the outputs afterwards; they stay as
// the last showing left them, so set the inputs at every opening. Each opening clears
// QuantityForOrder, AMC and TheresEntry; only Use sets them. Without a period (an invalid start or
// end) the default For Order period of the server date is taken.
//
// The quantity handed back is the For Order quantity, in whole units of the item's own unit (the
// one its stock and the order and requisition lines count), as every For Order list shows it;
// the grid also shows the need before it is rounded, under a caption that says so.
class frmForOrderInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmForOrderInfo(QWidget* parent = nullptr);
    ~frmForOrderInfo() override;

    // Inputs.
    QString ItemID() const { return itemID_; }
    void setItemID(const QString& itemID) { itemID_ = itemID; }
    QString Location() const { return location_; }
    void setLocation(const QString& name) { location_ = name; }
    QString LocationID() const { return locationID_; }
    void setLocationID(const QString& id) { locationID_ = id; }
    // The consumption period; after Use, the one chosen in the window.
    QDate StartDate() const { return startDate_; }
    void setStartDate(QDate date) { startDate_ = date; }
    QDate EndDate() const { return endDate_; }
    void setEndDate(QDate date) { endDate_ = date; }

    // Outputs of Use: the figures as computed, not as shown.
    inv::Decimal QuantityForOrder() const { return quantityForOrder_; }
    inv::Decimal AMC() const { return amc_; }
    bool TheresEntry() const { return theresEntry_; }

    QLabel* lblItemID = nullptr;
    QLabel* lblItemName = nullptr;
    QLabel* lblGeneric = nullptr;
    QLabel* lblGLCode = nullptr;
    QLabel* lblScheme = nullptr;
    QLabel* lblLocation = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QTableWidget* flexMSH = nullptr;
    ui::Chart* MSChart = nullptr;
    QPushButton* cmdUse = nullptr;
    QPushButton* cmdClose = nullptr;

    // The rows of the figures grid.
    enum FigureRow { Packing, StockOnHand, AverageConsumption, Ceiling, Floor, InTransit, Need, ForOrder, kFigureRows };

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildProfileFrame();
    QWidget* buildPeriodFrame();
    void Activate();
    void LoadGraph();
    void LoadGrid();
    void dpStart_Change();
    void cmdUse_Click();
    void setFigure(FigureRow row, const QString& label, const QString& value);
    // Runs a handler under the busy pointer; a failure is shown, the pointer restored.
    void handle(const std::function<void()>& handler);

    QString itemID_;
    QString location_;
    QString locationID_;
    QDate startDate_;
    QDate endDate_;
    std::optional<ForOrderDetailFigures> shown_;  // the figures the grid shows
    inv::Decimal quantityForOrder_;
    inv::Decimal amc_;
    bool theresEntry_ = false;
    bool opening_ = false;
};

}  // namespace requisitions
