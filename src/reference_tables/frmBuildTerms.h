#pragma once

#include "reference_tables/ReferenceTableWindow.h"
#include "reference_tables/TermsTable.h"

namespace reference_tables {

// "Build File (Terms of Payment)": the terms of payment (tbInvTerms), a description and a
// number of days each.
class frmBuildTerms : public ReferenceTableWindow {
    Q_OBJECT
public:
    explicit frmBuildTerms(QWidget* parent = nullptr);

    QLineEdit* txtNoDays = nullptr;

protected:
    ListingQuery listing() const override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;

private:
    // What the edit tab's boxes hold, with the days read from their box.
    TermsEntry entry(int days) const;
};

}  // namespace reference_tables
