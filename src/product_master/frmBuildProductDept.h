#pragma once

#include "product_master/BoxChecks.h"
#include "shell/build_file/BuildFileWindow.h"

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
// convenience flag at location "20" and the cabinet where the site keeps cabinets). Audit rows
// when it opens, closes and saves.
class frmBuildProductDept : public shell::BuildFileWindow {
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

protected:
    db::Recordset listingRows(const QString& searchText) override;
    void listingShown() override;
    void enterRecordPage() override;
    bool recordPageAllowed() override { return locationValid_; }
    void clearRecord() override;
    // The item's record at the chosen location (LoadLocationItemRecord).
    bool fillRecord(const QString& itemCode) override;
    void saveRecord() override;
    void printListing() override;
    void opened() override;
    void closing() override;

private:
    void buildRecordFrame();
    void locationChanged();
    QString locationID() const;
    void lockCode(bool locked);
    bool checkItemCode();
    bool checkConversionCode();
    bool checkMarkup(bool inPatient);
    // The mark-up box's number check alone, without pricing.
    bool checkMarkupNumber(bool inPatient);
    // Reads the record page's boxes, the numbers as their checks leave them; false (with the
    // message) for a limit that is no number.
    bool readRecord(LocationItemRecord& record);

    NumberBoxes numberBoxes_;
    bool locationValid_ = false;
    // Set while the window opens: the location box takes its default then, and the opening
    // lists once afterwards.
    bool opening_ = false;
};

}  // namespace product_master
