#pragma once

#include "reference_tables/ReferenceTableWindow.h"

class QButtonGroup;

namespace business {
class clsItemClass;
}

namespace reference_tables {

// "Build File (Item Classification)": the one-letter item classifications
// (tbInvClassification), each a drug or non-drug classification.
class frmBuildClassification : public ReferenceTableWindow {
    Q_OBJECT
public:
    explicit frmBuildClassification(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optType{};  // "Drug", "Non-Drug"

protected:
    ListingQuery listing() const override;
    // A new classification keeps the type shown last.
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;
    // Neither type chosen, as laid out.
    void resetEditBoxes() override;

private:
    // The classification as the edit tab's boxes give it.
    void fill(business::clsItemClass& classification) const;

    QButtonGroup* types_ = nullptr;
};

}  // namespace reference_tables
