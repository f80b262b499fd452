/*
 * Edits the terms-of-payment table, whose codes are numbers. Each text code goes through
 * business::codeNumber before the held copy and the row are fetched. Saving needs a description
 * and a days value that daysFromText accepts. It then builds a TermsEntry and passes it, with the
 * held copy, to saveTerms.
 */
#include "reference_tables/frmBuildTerms.h"

#include "business/BusinessObject.h"
#include "platform/ui/MessageBox.h"
#include "reference_tables/TermsTable.h"
#include "shell/entry/FormRows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace reference_tables {

frmBuildTerms::frmBuildTerms(QWidget* parent)
    : ReferenceTableWindow({.name = QStringLiteral("frmBuildTerms"),
                            .caption = QStringLiteral("Build File (Terms of Payment)"),
                            .clientTwips = {8535, 6435},
                            .positionTwips = {150, 150},
                            .listTabInFront = true},
                           50, parent) {
    txtNoDays = shell::newBox(fraEdit, "txtNoDays");
    addCodeRows();
    addCaption(2, QStringLiteral("No. of Days"), 2);
    editGrid()->addWidget(txtNoDays, 2, 1);
    addStatusRow(3);
}

ListingQuery frmBuildTerms::listing() const {
    return {QStringLiteral("SELECT TermsID AS Code, Terms AS Description, NoDays AS Days, %1 AS Status "
                           "FROM tbInvTerms")
                .arg(statusText(QStringLiteral("Status"))),
            QStringLiteral("Terms"), QStringLiteral("Status"), QStringLiteral("Terms, TermsID"),
            QStringLiteral("TermsID")};
}

void frmBuildTerms::clearRecord() {
    held_.reset();
    txtCode->setText(QStringLiteral("New"));
    txtDescription->clear();
    txtNoDays->setText(QStringLiteral("0"));
    showStatus(QStringLiteral("A"));
}

bool frmBuildTerms::fillRecord(const QString& code) {
    // held_ is fetched before the load is checked, so it is set even when fillRecord returns
    // false.
    held_ = heldTerms(connection(), int(business::codeNumber(code)));
    const std::optional<TermsEntry> terms = loadTerms(connection(), int(business::codeNumber(code)));
    if (!terms)
        return false;
    txtCode->setText(QString::number(terms->code));
    txtDescription->setText(terms->description);
    txtNoDays->setText(QString::number(terms->days));
    showStatus(terms->status);
    // The loaded days are passed in directly rather than read back from the box.
    showTerms(*held_, entry(terms->days));
    return true;
}

// A code box reading "New" gives code 0, otherwise its number. The days come from the caller
// because only saveRecord parses the days box.
TermsEntry frmBuildTerms::entry(int days) const {
    const bool isNew = txtCode->text() == QLatin1String("New");
    return {isNew ? 0 : int(business::codeNumber(txtCode->text())), txtDescription->text(), days, chosenStatus()};
}

void frmBuildTerms::saveRecord() {
    if (!requireText(txtDescription, QStringLiteral("Invalid Description...")))
        return;
    // A days text that daysFromText rejects stops the save with a message. Focus moves to the days
    // box only if it is visible.
    const std::optional<int> days = daysFromText(txtNoDays->text());
    if (!days) {
        ui::showMessage(QStringLiteral("Invalid Number of Days..."), ui::Icon::Critical, ui::Buttons::Ok,
                        QString(), this);
        if (txtNoDays->isVisible())
            txtNoDays->setFocus();
        return;
    }
    const TermsEntry terms = entry(*days);
    if (!held_)
        held_ = heldTerms(connection(), terms.code);
    saveTerms(connection(), *held_, terms);
    loadListing();
}

}  // namespace reference_tables
