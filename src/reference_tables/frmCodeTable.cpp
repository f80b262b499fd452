/*
 * A generic code, description and status window whose table and row access come from a
 * CodeTableDefinition. The listing is built from the definition's table and column names. Each
 * load or save makes a fresh record object through definition_.record().
 */
#include "reference_tables/frmCodeTable.h"

#include <QLineEdit>

namespace reference_tables {

frmCodeTable::frmCodeTable(const CodeTableDefinition& definition, QWidget* parent)
    : ReferenceTableWindow(definition.layout, 30, parent), definition_(definition) {
    addCodeRows();
    addStatusRow(2);
}

ListingQuery frmCodeTable::listing() const {
    return codeListing(definition_.table, definition_.keyColumn, definition_.descriptionColumn,
                       definition_.statusColumn);
}

void frmCodeTable::clearRecord() {
    held_.reset();
    txtCode->setText(QStringLiteral("New"));
    txtDescription->clear();
    showStatus(QStringLiteral("A"));
}

bool frmCodeTable::fillRecord(const QString& code) {
    // A new record object per call; only held_ keeps anything from it after fillRecord returns.
    const std::unique_ptr<CodeTableRecord> record = definition_.record();
    held_ = record->held(connection(), code);
    if (!record->load(connection(), code))
        return false;
    txtCode->setText(record->code());
    txtDescription->setText(record->description());
    showStatus(record->status());
    // The code and status passed here are read back from the boxes just filled.
    record->show(*held_, codeToSave(), txtDescription->text(), chosenStatus());
    return true;
}

void frmCodeTable::saveRecord() {
    if (!requireText(txtDescription, QStringLiteral("Invalid Description...")))
        return;
    // The description is stored as typed; only the check above trims it.
    const std::unique_ptr<CodeTableRecord> record = definition_.record();
    if (!held_)
        held_ = record->held(connection(), codeToSave());
    record->save(connection(), *held_, codeToSave(), txtDescription->text(), chosenStatus());
    loadListing();
}

}  // namespace reference_tables
