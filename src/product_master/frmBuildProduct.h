#pragma once

#include <optional>

#include "product_master/ProductListing.h"
#include "product_master/BoxChecks.h"
#include "product_master/ProductSave.h"
#include "shell/build_file/BuildFileWindow.h"

#include <array>

class QButtonGroup;
class QDateEdit;

namespace shell {
class DataCombo;
}

namespace product_master {

// "Build File (Product File)": the item master. The list page searches, filters, sorts and
// prints it; the edit page shows one product for editing or takes a new one, checks each field
// as it is left, and saves it (with the price verification when the list cost or a mark-up
// changed). Audit rows when it opens, closes and saves.
class frmBuildProduct : public shell::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildProduct(QWidget* parent = nullptr);

    // ActiveConnection: setActiveConnection(), before the window is shown.
    // Read when the edit page is shown: true leaves only the supplier open.
    bool SupplierOnly() const { return supplierOnly_; }
    void setSupplierOnly(bool supplierOnly) { supplierOnly_ = supplierOnly; }
    // Enables (true; the five boxes guarded by rights only for a user who holds them) or
    // disables the product's own boxes.
    void DisableControl(bool blnDisable);
    QString GetMedicareType() const;
    QString GetMedicareCategory() const;

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtOldItemID = nullptr;
    QLineEdit* txtGLCode = nullptr;
    QLineEdit* txtProductName = nullptr;
    QLineEdit* txtProductDesc = nullptr;
    QLineEdit* txtBrandName = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QLineEdit* txtManufacturerName = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtDownTime = nullptr;
    QLineEdit* txtMarkupIn = nullptr;
    QLineEdit* txtMarkupOut = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QLineEdit* txtUOMCode = nullptr;
    QLineEdit* txtUOMDesc = nullptr;
    QLineEdit* txtGroupCode = nullptr;
    QLineEdit* txtGroupDescription = nullptr;
    QLineEdit* txtBarCode = nullptr;
    QLineEdit* txtGenericName = nullptr;
    QLineEdit* txtGenericClass = nullptr;
    // 0 supplier, 1 unit of measure, 2 manufacturer, 3 group type.
    std::array<QPushButton*, 4> cmdSearch{};
    shell::DataCombo* cboClass = nullptr;
    shell::DataCombo* cboCategory = nullptr;
    shell::DataCombo* cboSubClass = nullptr;
    std::array<QRadioButton*, 2> optStatus{};   // Active, Inactive
    std::array<QRadioButton*, 3> optTagging{};  // Essential, Non-Critical, Critical
    QGroupBox* fraMedicare = nullptr;
    std::array<QRadioButton*, 4> optMT{};       // RB, PH, NM, OT
    QGroupBox* fraOT = nullptr;
    std::array<QRadioButton*, 3> optOT{};       // XR/LB, Supplies, Others
    QCheckBox* chkSD = nullptr;
    QCheckBox* chkBP = nullptr;
    QCheckBox* chkEndorse = nullptr;
    QCheckBox* chkLOT = nullptr;
    QCheckBox* chkIncludeInMaster = nullptr;
    QGroupBox* fraCorner = nullptr;  // "Manufacturer's Corner"
    QRadioButton* optPercent = nullptr;
    QRadioButton* optAmount = nullptr;
    QLineEdit* txtValue = nullptr;
    QDateEdit* dtpExpiry = nullptr;
    QLineEdit* txtFixedPrice = nullptr;
    QLineEdit* txtFixedCharge = nullptr;
    QLineEdit* txtFixedEmp = nullptr;
    QLineEdit* txtQty = nullptr;

protected:
    // A window of the product windows' frame with the product file's list and record.
    frmBuildProduct(shell::BuildFileLayout layout, QWidget* parent);

    // The supplier change window's reductions.
    virtual void writeAudit(const QString& action);
    virtual MasterListingFilter listingFilter() const;
    virtual bool showsCategories() const { return true; }
    // Reads the edit page's boxes, the numbers as their checks leave them.
    ProductEntry entry() const;

    db::Recordset listingRows(const QString& searchText) override;
    void enterRecordPage() override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;
    void printListing() override;
    void opened() override;
    void closing() override;

private:
    void buildRecordFrame();
    void loadPickLists();
    void selectMedicare(const QString& type, const QString& category);
    void medicareTypeChosen();
    void applyRights();
    bool checkCodeBox(int index);
    void searchButton(int index);

    NumberBoxes numberBoxes_;
    bool supplierOnly_ = false;
    bool forceLookup_ = false;
    LoadedProduct loadedProduct_;
    QButtonGroup* medicareTypes_ = nullptr;
    QButtonGroup* medicareCategories_ = nullptr;
};

}  // namespace product_master
