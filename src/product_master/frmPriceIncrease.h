#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace product_master {

// "Price Increase Verification": old and new list cost, mark-ups, packing and selling prices
// of an item side by side, and the user's answer: 1 "Update Locations", 2 "Don't Update
// Locations", 3 cancel (also when the dialog is closed any other way). Computes and writes
// nothing; the caller fills the boxes and reads OptionSave after it closed.
class frmPriceIncrease : public QDialog {
    Q_OBJECT
public:
    explicit frmPriceIncrease(QWidget* parent = nullptr);

    int OptionSave() const { return optionSave_; }
    QString DrugCode() const { return drugCode_; }
    void setDrugCode(const QString& code) { drugCode_ = code; }

    // 0 old list cost, 1 old I.P. mark-up, 2 old O.P. mark-up, 3 new list cost, 4 new I.P.
    // mark-up, 5 new O.P. mark-up, 6 old I.P. price, 7 old O.P. price, 8 new I.P. price,
    // 9 new O.P. price, 10 old packing, 11 new packing.
    std::array<QLineEdit*, 12> txtPrice{};
    QPushButton* cmdSaveWithUpdate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void answer(int option);

    int optionSave_ = 3;
    QString drugCode_;
};

}  // namespace product_master
