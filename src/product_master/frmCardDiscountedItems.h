#pragma once

#include "platform/db/HeldRecord.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace db {
class Connection;
}

namespace shell {
class DataCombo;
class RecordsetModel;
}  // namespace shell

namespace product_master {

// "ADD/EDIT Discounted Items": per pharmacy card type, the items whose holders get a discount,
// with its time period, the two periods' discounts, a quantity and a status. The "&List" tab
// lists a card type's discounts; the "E&dit/Add" tab adds one or changes its terms.
class frmCardDiscountedItems : public QDialog {
    Q_OBJECT
public:
    explicit frmCardDiscountedItems(QWidget* parent = nullptr);

    // Kept only, as the main window does not set it; statements run on the signed-on connection.
    void setActiveConnection(db::Connection* connection) { activeConnection_ = connection; }

    QTabWidget* tabBuildFile = nullptr;
    shell::DataCombo* cboCardType = nullptr;
    QCheckBox* chkActive = nullptr;
    QTableView* grdListing = nullptr;
    QGroupBox* fraEdit = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtProductName = nullptr;
    QLineEdit* txtProductDesc = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QLineEdit* txtUOMDesc = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtProductClass = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QLineEdit* txtMonths = nullptr;
    QLineEdit* txtFDiscount = nullptr;
    QLineEdit* txtSDiscount = nullptr;
    QLineEdit* txtQuantity = nullptr;
    std::array<QRadioButton*, 2> optStatus{};  // "Active", "Inactive"
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QPushButton*, 5> cmdOptions{};  // "&Add", "&Edit", "&Refresh", (none), "&Close"

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    int cardTypeID() const;
    void loadList();
    void showTab(int tab);
    void tabChanged(int tab);
    void listMode();
    void editMode();
    bool openRecord(const QString& itemID);
    void clearRecord();
    void chooseItem();
    void save();

    shell::RecordsetModel* model_ = nullptr;
    db::Connection* activeConnection_ = nullptr;
    bool hasRows_ = false;
    QString itemToOpen_;
    bool tabByButton_ = false;
    // The discount as openRecord read it, for the save (none for a new one).
    std::optional<db::HeldRecord> held_;
};

}  // namespace product_master
