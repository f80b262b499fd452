#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QTableView;

namespace shell {
class RecordsetModel;
}

namespace purchase_orders {

// "PR Suppliers": the suppliers with requisition lines still to order at a location in a RIV
// month, for an order made from requisitions. Set LocationID and EP (emergency purchase), show
// it modally (ui::showModal), then read TheresEntry and, when it is true, SupplierID,
// SupplierName and PRDate. Every showing starts with TheresEntry false and the current month.
class frmPRSuppliers : public QDialog {
    Q_OBJECT
public:
    explicit frmPRSuppliers(QWidget* parent = nullptr);

    void setLocationID(const QString& locationID) { locationID_ = locationID; }
    void setEP(bool ep) { ep_ = ep; }
    bool TheresEntry() const { return theresEntry_; }
    QString SupplierID() const { return supplierID_; }
    QString SupplierName() const { return supplierName_; }
    QDateTime PRDate() const { return prDate_; }

    QGroupBox* fraMonth = nullptr;
    QDateEdit* dp = nullptr;
    QGroupBox* fraList = nullptr;
    QTableView* flexMSHRIV = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadSupplierList();
    void InitializeSupplierGrid();
    void pick();

    shell::RecordsetModel* model_;
    QString locationID_;
    bool ep_ = false;
    bool theresEntry_ = false;
    QString supplierID_;
    QString supplierName_;
    QDateTime prDate_;
};

}  // namespace purchase_orders
