#pragma once

#include "reference_tables/BuildFileWindow.h"

namespace reference_tables {

// "Build File (Terms of Payment)": the terms of payment (tbInvTerms), a description and a
// number of days each.
class frmBuildTerms : public BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildTerms(QWidget* parent = nullptr);

    QLineEdit* txtNoDays = nullptr;

protected:
    ListingQuery listing() const override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    bool saveRecord() override;
};

}  // namespace reference_tables
