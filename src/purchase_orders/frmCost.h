#pragma once

#include "platform/core/Decimal.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace shell {
class RecordsetModel;
}

namespace purchase_orders {

// "List of Previous Costs": what an item cost before (sp_Inv_ListCost), one of which the user
// may take as a line's unit cost. Set Description and ItemID, show it modally (ui::showModal),
// read ListCost: the chosen cost, 0 when none was chosen. Every opening lists again.
class frmCost : public QDialog {
    Q_OBJECT
public:
    explicit frmCost(QWidget* parent = nullptr);

    QString ItemID() const { return itemID_; }
    void setItemID(const QString& itemID) { itemID_ = itemID; }
    QString Description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }
    inv::Decimal ListCost() const { return listCost_; }
    void setListCost(const inv::Decimal& cost) { listCost_ = cost; }

    QTableView* flexMSH = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCosts();
    void Select();

    shell::RecordsetModel* model_ = nullptr;
    QString itemID_;
    QString description_;
    inv::Decimal listCost_;
};

}  // namespace purchase_orders
