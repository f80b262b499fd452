#pragma once

#include "platform/core/Decimal.h"
#include "stock_movements/ItemToItem.h"

#include <QWidget>
#include <array>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shell {
class DataCombo;
}

namespace stock_movements {

// "Item to Item Withdrawal": converts stock of a source item into the item it converts into at
// one location (its transfer-into code there), by hand. The user types the quantity to
// transfer; the window shows what the receiving item gets by the selected conversion type.
// Both quantities must be whole numbers; Save posts the conversion (ItemToItem.h) and leaves
// the date, the location and the conversion type for the next one.
class frmTransferItem : public QWidget {
    Q_OBJECT
public:
    explicit frmTransferItem(QWidget* parent = nullptr);

    QDateTimeEdit* txtTransDate = nullptr;
    QLineEdit* txtDocNum = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtProdDesc = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QGroupBox* fraTransferedTo = nullptr;
    QLineEdit* txtItemID = nullptr;
    QLineEdit* txtItemName = nullptr;
    QLineEdit* txtOnhand2 = nullptr;
    QLineEdit* txtPacking2 = nullptr;
    QLineEdit* txtReceive = nullptr;
    QRadioButton* optPcs2Bulk = nullptr;  // Individual -> Bulk
    QRadioButton* optBulk2Pcs = nullptr;  // Bulk -> Individual
    std::array<QPushButton*, 3> cmdOption{};  // Save, Exit, Ignore

    // Posts one conversion; false (the failure's text in lastError()) when it could not.
    bool SaveStock(const ItemToItemWithdrawal& withdrawal);
    const QString& lastError() const { return lastError_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void opening();
    void ClearSourceItem();
    void clearEntry();
    bool checkSourceItem();
    bool checkReceivingItem();
    void computeReceive();
    ConversionType conversionType() const;
    void save();

    inv::Decimal averageCostReceiving_;
    QString lastError_;
    bool loaded_ = false;
};

}  // namespace stock_movements
