#pragma once

#include "reference_tables/ReferenceTableWindow.h"
#include "reference_tables/SupplierRecord.h"

class QGroupBox;

namespace reference_tables {

// "Build File (Supplier)": the supplier table (tbInvSupplier), with the terms of payment chosen
// through the terms lookup, and the printed supplier table.
class frmBuildSupplier : public ReferenceTableWindow {
    Q_OBJECT
public:
    explicit frmBuildSupplier(QWidget* parent = nullptr);

    QCheckBox* chkFree = nullptr;
    QLineEdit* txtContact = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtAddress3 = nullptr;
    QLineEdit* txtTelNum = nullptr;
    QLineEdit* txtTermCode = nullptr;
    QPushButton* Command1 = nullptr;  // "...": every active term
    QLineEdit* txtTermDesc = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> optSupplierType{};  // "Regular ", "Outside", "Miscellaneous"
    QLineEdit* txtDelivery = nullptr;
    QLineEdit* txtSSL = nullptr;
    std::map<int, QLabel*> lab1;
    QCheckBox* chkVAT = nullptr;

protected:
    ListingQuery listing() const override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;
    void printListing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* monthsLabel(int index, const QString& caption);
    // The check of the terms code box when it is left: an empty box means no terms; otherwise
    // the term typed (by number or the beginning of its description) or picked in the lookup.
    // False, the box keeping its text, when no term was found or picked.
    bool checkTerms();
    void lookUpAllTerms();
    // What the edit tab's boxes hold.
    SupplierEntry entry() const;

    // Set by "..." so that the next check offers every active term.
    bool lookupAll_ = false;
    // The terms code box's text as last checked (or loaded).
    QString checkedTermCode_;
};

}  // namespace reference_tables
