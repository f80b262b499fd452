#pragma once

#include "reference_tables/CodeTableRecord.h"
#include "reference_tables/ReferenceTableWindow.h"

#include <functional>
#include <memory>

namespace reference_tables {

// What sets one code-table window apart: its layout, its table and the business class that
// reads and writes its rows.
struct CodeTableDefinition {
    shell::BuildFileLayout layout;
    QString table;
    QString keyColumn;
    QString descriptionColumn;
    QString statusColumn;
    std::function<std::unique_ptr<CodeTableRecord>()> record;
};

// The Build File window of a table of codes with a description and a status (units of
// measure, categories and the like): code, description and status on the edit tab, read and
// saved through the table's business object.
class frmCodeTable : public ReferenceTableWindow {
    Q_OBJECT
protected:
    frmCodeTable(const CodeTableDefinition& definition, QWidget* parent);

    ListingQuery listing() const override;
    void clearRecord() override;
    bool fillRecord(const QString& code) override;
    void saveRecord() override;

private:
    const CodeTableDefinition& definition_;
};

}  // namespace reference_tables
