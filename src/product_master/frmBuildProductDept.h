#pragma once

#include "product_master/BuildFileWindow.h"

#include <array>

namespace shell {
class DataCombo;
}

namespace product_master {

struct LocationItemRecord;

// "Update Product Table ( Location )": the items of one location at a time. The list page
// lists them (light yellow below their minimum stock level, light red when inactive in the
// item master) and prints the location's product list; the record page adds an item to the
// location or edits its record there (mark-ups and the selling prices computed from them,
// status, account code, floor and ceiling, ADS stock, the item it converts into, VAT, the
// convenience flag at location "20" and the cabinet at site TORF). Audit rows when it opens,
// closes and saves.
class frmBuildProductDept : public BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildProductDept(QWidget* parent = nullptr);

    // ActiveConnection: setActiveConnection(), before the window is shown.
    // Fills the cabinet list with the active cabinets.
    void LoadCabinet();
    // The convenience-store flag of the item's record at the location.
    bool isConvenience(const QString& itemID, const QString& locationID);

    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtProductName = nullptr;
    QLineEdit* txtProductDesc = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtUOMDesc = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtProductClass = nullptr;
    QLineEdit* txtMarkupIn = nullptr;
    QLineEdit* txtMarkupOut = nullptr;
    QLineEdit* txtSellingPriceIn = nullptr;
    QLineEdit* txtSellingPriceOut = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QLineEdit* txtMinimumStockLevel = nullptr;
    QLineEdit* txtAverageConsumption = nullptr;
    QLineEdit* txtOnHand = nullptr;
    std::array<QRadioButton*, 2> optStatus{};  // Active, Inactive
    QLineEdit* txtGLCode = nullptr;
    QGroupBox* fraFloor = nullptr;
    QCheckBox* chkFloor = nullptr;
    QLineEdit* txtFloor = nullptr;
    QGroupBox* fraCeiling = nullptr;
    QCheckBox* chkCeiling = nullptr;
    QLineEdit* txtCeiling = nullptr;
    QCheckBox* chkADSStock = nullptr;
    QGroupBox* fraADS = nullptr;
    QLineEdit* txtAdsStock = nullptr;
    QCheckBox* chkVAT = nullptr;
    QLineEdit* txtItemID = nullptr;  // the item this one converts into
    QLineEdit* txtItemName = nullptr;
    QCheckBox* chkConvenience = nullptr;
    QLabel* lblCabinet = nullptr;
    shell::DataCombo* cboCabinet = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    db::Recordset queryListing(const QString& searchText) override;
    void listingShown() override;
    void enterRecordPage() override;
    bool recordPageAllowed() override { return locationValid_; }
    QString searchTextOf(const QString& typed) override;
    void printListing() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRecordFrame();
    void opening();
    void locationChanged();
    QString locationID() const;
    bool LoadLocationItemRecord(const QString& itemCode, bool showError);
    void resetRecord();
    void lockCode(bool locked);
    bool checkItemCode();
    bool checkConversionCode();
    bool checkMarkup(bool inPatient);
    void saveRecord();
    bool readRecord(LocationItemRecord& record);

    bool loaded_ = false;
    bool locationValid_ = false;
};

}  // namespace product_master
