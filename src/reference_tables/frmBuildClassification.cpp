/*
 * A window over tbInvClassification rows with code, description, status and a Drug or Non-Drug
 * type. fillRecord loads a held record and the row through clsItemClass, shows it, then records
 * what the boxes show through the same fill() the save uses. saveRecord checks the description,
 * fills a clsItemClass from the boxes, and updates through it with the held record. It then stores
 * the saved fields back and reloads the list. clearRecord drops held_, so the next save builds a
 * fresh held record for a new row.
 */
#include "reference_tables/frmBuildClassification.h"

#include "business/clsItemClass.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace reference_tables {

frmBuildClassification::frmBuildClassification(QWidget* parent)
    : ReferenceTableWindow({.name = QStringLiteral("frmBuildClassification"),
                            .caption = QStringLiteral("Build File (Item Classification)"),
                            .clientTwips = {8880, 6435},
                            .positionTwips = {30, 30},
                            .listTabInFront = true,
                            .searchMovesToGrid = true},
                           50, parent) {
    Frame1 = new QGroupBox(QStringLiteral("Classification Type"), fraEdit);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1);
    types_ = new QButtonGroup(this);
    const char* captions[] = {"Drug", "Non-Drug"};
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        optType[i]->setObjectName(QStringLiteral("optType_%1").arg(i));
        // Button ids 0 and 1 match the optType indexes.
        types_->addButton(optType[i], i);
        frame->addWidget(optType[i]);
    }
    frame->addStretch();

    addCodeRows();
    addStatusRow(2);
    // The type frame sits in row 3 across both grid columns, below the status row.
    editGrid()->addWidget(Frame1, 3, 0, 1, 2);
}

ListingQuery frmBuildClassification::listing() const {
    return codeListing(QStringLiteral("tbInvClassification"), QStringLiteral("ItemClassificationID"),
                       QStringLiteral("ItemClassificationName"), QStringLiteral("Status"));
}

void frmBuildClassification::resetEditBoxes() {
    // Exclusivity is turned off for the moment because an exclusive group does not let its checked
    // button be unchecked.
    types_->setExclusive(false);
    for (QRadioButton* type : optType)
        type->setChecked(false);
    types_->setExclusive(true);
    clearRecord();
}

void frmBuildClassification::clearRecord() {
    held_.reset();
    txtCode->setText(QStringLiteral("New"));
    txtDescription->clear();
    showStatus(QStringLiteral("A"));
}

bool frmBuildClassification::fillRecord(const QString& code) {
    business::clsItemClass classification;
    classification.setActiveConnection(&connection());
    // held_ is loaded before LoadItemClass. When that load fails, the method returns false with
    // held_ still set for that code.
    held_.emplace(classification.heldLayout(), QStringLiteral("Classification %1").arg(code));
    held_->load(connection(), {code});
    if (!classification.LoadItemClass(code))
        return false;
    txtCode->setText(classification.Code());
    txtDescription->setText(classification.Description());
    // Any ClassType but 'D' selects Non-Drug.
    optType[classification.ClassType() == QLatin1String("D") ? 0 : 1]->setChecked(true);
    showStatus(classification.Status());
    // A separate object filled from the boxes just set gives the shown fields the same form the
    // save gives: code trimmed, description as typed.
    business::clsItemClass shown;
    fill(shown);
    held_->setShown(shown.heldFields());
    return true;
}

void frmBuildClassification::fill(business::clsItemClass& classification) const {
    classification.setCode(txtCode->text().trimmed());
    classification.setDescription(txtDescription->text());  // as typed
    classification.setStatus(chosenStatus());
    // With neither option checked, the type saves as 'N'.
    classification.setClassType(optType[0]->isChecked() ? QStringLiteral("D") : QStringLiteral("N"));
}

void frmBuildClassification::saveRecord() {
    if (!requireText(txtDescription, QStringLiteral("Invalid Description...")))
        return;
    business::clsItemClass classification;
    classification.setActiveConnection(&connection());
    fill(classification);
    if (!held_)  // a classification the window adds, read from nothing
        held_.emplace(classification.heldLayout(), QStringLiteral("Classification %1").arg(classification.Code()));
    classification.setHeld(&*held_);
    classification.Update();
    held_->saved({classification.Code()}, classification.savedFields());
    // The list is reloaded after the held record is updated, so it shows the row as saved.
    loadListing();
}

}  // namespace reference_tables
