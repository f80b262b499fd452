#pragma once

#include "reference_tables/LocationRecord.h"
#include "reference_tables/ReferenceTableWindow.h"

class QComboBox;

namespace db {
class Recordset;
}

namespace reference_tables {

// "Build File (Location/Department)": the locations that hold stock (tbInvLocation), with
// their location type and business type, and the printed location table.
class frmBuildLocation : public ReferenceTableWindow {
    Q_OBJECT
public:
    explicit frmBuildLocation(QWidget* parent = nullptr);

    QLineEdit* txtMarkup = nullptr;
    QComboBox* cboLocationType = nullptr;
    QComboBox* cboBusinessType = nullptr;
    QCheckBox* chkWarehouse = nullptr;
    QCheckBox* chkDispensingArea = nullptr;
    QCheckBox* chkPO = nullptr;
    QCheckBox* chkisPirvanPrice = nullptr;
    QCheckBox* chkExclude = nullptr;
    QCheckBox* chkSpecialArea = nullptr;
    QCheckBox* chkWarehouseSupplied = nullptr;
    QLabel* lblPrefix = nullptr;
    QLineEdit* txtPrefixPO = nullptr;  // never shown; kept and saved with the rest
    QLabel* Label3 = nullptr;
    QLineEdit* txtPrefixRR = nullptr;

protected:
    ListingQuery listing() const override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;
    void printListing() override;
    // The two type lists are filled once per opening.
    void resetEditBoxes() override;

private:
    static void fillTypeList(QComboBox& list, const db::Recordset& entries);
    // Shows a type by its pick-list entry ("" for none); a type no longer in the list is added
    // so that saving keeps it.
    static void showType(QComboBox& list, const QString& entry);
    static QString typeKey(const QComboBox& list);
    // What the edit tab's boxes hold.
    LocationEntry entry() const;
};

}  // namespace reference_tables
