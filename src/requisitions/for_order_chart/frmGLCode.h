#pragma once

#include "requisitions/for_order_chart/ChartGrid.h"
#include "requisitions/for_order_chart/ForOrderChart.h"
#include "requisitions/frmForOrderInfo.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace shell {
class DataCombo;
class TreeGrid;
}  // namespace shell

namespace requisitions {

// "For Order Chart": for one location, every item grouped by generic with its consumption,
// stock, what is in transit and what to order; the user ticks generics and brands and "&Order
// Items" hands them to the requisition (business::gColGeneric, one entry per ticked row in the
// chart's order). Set Location and LocationID, show it modally, read gColGeneric afterwards;
// closing it any other way leaves gColGeneric empty.
class frmGLCode : public QDialog {
    Q_OBJECT
public:
    explicit frmGLCode(QWidget* parent = nullptr);
    ~frmGLCode() override;

    QString Location() const { return location_; }
    void setLocation(const QString& name) { location_ = name; }
    QString LocationID() const { return locationID_; }
    void setLocationID(const QString& id) { locationID_ = id; }

    const ForOrderChart& chart() const { return chart_; }
    // The detail window the info button opens.
    frmForOrderInfo& detailWindow() { return detail_; }

    shell::DataCombo* cboLocation = nullptr;
    shell::TreeGrid* flexMSH = nullptr;
    QListWidget* flexSubList = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    // 0 "By Supplier", 1 "All Items".
    std::array<QRadioButton*, 2> optAllSupplier{};
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch2 = nullptr;
    QLabel* lblSupplierName = nullptr;
    QRadioButton* optForOrder = nullptr;
    QRadioButton* optAll = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QToolButton* cmdCom = nullptr;
    QFrame* frmLabel = nullptr;
    QLabel* lblLabel = nullptr;
    QProgressBar* pb = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTopRow();
    QWidget* buildLegend();
    QWidget* buildListOptions();
    QWidget* buildWaitPanel();
    void Form_Load();
    void LoadForOrderList();
    void cmdGenerate_Click();
    void cmdRecompute_Click();
    void cmdFolder_Click();
    void cmdOrder_Click();
    void cmdCom_Click();
    void cmdSearch_Click();
    void txtSearch_Change();
    void chooseResult(int row);
    void optAllSupplier_Click(int index);
    bool txtSupplierCode_Validate();
    void flexMSH_Click(int row, int column);
    void flexMSH_KeyDown(int& key);
    void flexMSH_EnterCell(int row, int column);
    void ItemCheck(int row);
    void showChanges(bool rowsChanged);
    void layoutColumns();
    // Runs a handler: a failure is shown, the pointer and the wait panel are put right.
    void handle(const std::function<void()>& handler);

    QString location_;
    QString locationID_;
    ForOrderChart chart_;
    ChartGridRows gridRows_{chart_};
    frmForOrderInfo detail_;
    bool loadPending_ = false;
    bool recomputePending_ = false;
    bool supplierLookup_ = false;
};

}  // namespace requisitions
