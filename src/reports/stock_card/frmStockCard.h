#pragma once

#include "reports/stock_card/StockCardData.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace shell {
class DataCombo;
class RecordsetModel;
}  // namespace shell

namespace reports {

// The stock card: every movement of one item at one location over a period with its running
// balance (StockCardData.h), the item's current figures there, and from it the recompute of
// the item's balances, the printed stock card in two layouts and the period's summary. What
// acts on the listing (Recompute Balance, Print Stock Card, View Summary) acts on the item,
// location and period that were listed, and only while the boxes still show them.
class frmStockCard : public QWidget {
    Q_OBJECT
public:
    explicit frmStockCard(QWidget* parent = nullptr);

    QLineEdit* txtProdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* txtAveCost = nullptr;
    QLineEdit* txtAveCons = nullptr;  // the packing
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtLastInvCount = nullptr;
    QLabel* lblADS = nullptr;
    QLineEdit* txtADS = nullptr;
    QLabel* lblSap = nullptr;
    QLineEdit* txtSapWarehouse = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    QDateEdit* txtStartDate = nullptr;
    QDateEdit* txtEndDate = nullptr;
    QRadioButton* optASC = nullptr;
    QRadioButton* optDESC = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdSummary = nullptr;
    QCheckBox* chkTabular = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QTableView* grdStock = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opening();
    void activated();
    bool checkItem();
    bool checkLocation();
    // Finds the item of the code box at the location and shows its figures; false when none.
    bool showItem(bool translateBarcode);
    void listStockCard();
    void recompute();
    void print();
    void viewSummary();
    StockCardRequest shownRequest() const;
    // The boxes changed: what acts on the listing waits for the next one.
    void inputsChanged();
    void setListed(std::optional<StockCardRequest> listed);

    shell::RecordsetModel* model_ = nullptr;
    std::optional<StockCardRequest> listed_;
    bool loaded_ = false;
};

}  // namespace reports
