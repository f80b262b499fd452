/*
 * Sets up the part every reference-table window shares. The constructor creates a grid on the
 * record area and the code, description and status controls. Subclasses place these in the grid
 * through addCaption, addCodeRows and addStatusRow. The window maps the status options to 'A' or
 * 'I', turns the list's check box and sort options into a ListingFilter for readListing, and loads
 * the record before focusing the description on the edit page.
 */
#include "reference_tables/ReferenceTableWindow.h"

#include "shell/entry/FormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reference_tables {

namespace {

shell::BuildFileLayout withListColumns(shell::BuildFileLayout layout) {
    // Every reference list gets columns of 900 and 3000 twips, whatever the caller's layout gave.
    layout.columnTwips = {900, 3000};
    return layout;
}

}  // namespace

ReferenceTableWindow::ReferenceTableWindow(shell::BuildFileLayout layout, int descriptionLength,
                                           QWidget* parent)
    : BuildFileWindow(withListColumns(std::move(layout)), parent) {
    editGrid_ = new QGridLayout;
    recordArea()->addLayout(editGrid_);
    // The stretch after the grid keeps the rows at the top of the record area.
    recordArea()->addStretch();

    // The boxes every reference table has; each window places them in its own order.
    txtCode = shell::newBox(fraEdit, "txtCode", 0, true);
    txtDescription = shell::newBox(fraEdit, "txtDescription", descriptionLength);
    optStatus[0] = new QRadioButton(QStringLiteral("Active"));
    optStatus[1] = new QRadioButton(QStringLiteral("Inactive"));
    // The status options get no parent here; addStatusRow reparents them into its row widget.
    for (int i = 0; i < 2; ++i)
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
}

QLabel* ReferenceTableWindow::addCaption(int index, const QString& caption, int row, int column) {
    auto* label = new QLabel(caption, fraEdit);
    label->setObjectName(QStringLiteral("Label2_%1").arg(index));
    // A second caption with an index already used replaces the map entry, but the earlier label
    // stays in the grid.
    Label2[index] = label;
    editGrid_->addWidget(label, row, column);
    return label;
}

void ReferenceTableWindow::addCodeRows(const QString& codeCaption, const QString& descriptionCaption,
                                       int descriptionSpan) {
    addCaption(0, codeCaption, 0);
    editGrid_->addWidget(txtCode, 0, 1);
    addCaption(1, descriptionCaption, 1);
    editGrid_->addWidget(txtDescription, 1, 1, 1, descriptionSpan);
}

void ReferenceTableWindow::addStatusRow(int row, int columnSpan) {
    // The status caption takes index 3, and the code and description captions take 0 and 1.
    addCaption(3, QStringLiteral("Status"), row);
    auto* options = new QWidget(fraEdit);
    auto* layout = new QHBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* option : optStatus) {
        option->setParent(options);
        layout->addWidget(option);
    }
    layout->addStretch();
    editGrid_->addWidget(options, row, 1, 1, columnSpan);
}

QString ReferenceTableWindow::chosenStatus() const {
    // Any state but Active checked gives 'I', including neither option checked.
    return optStatus[0]->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

void ReferenceTableWindow::showStatus(const QString& status) {
    // Only 'I' selects Inactive; any other stored value, an empty one included, shows Active.
    optStatus[status == QLatin1String("I") ? 1 : 0]->setChecked(true);
}

QString ReferenceTableWindow::codeToSave() const {
    // The "New" shown for an unsaved row becomes an empty code, which the save paths treat as a
    // new row.
    return txtCode->text() == QLatin1String("New") ? QString() : txtCode->text();
}

db::Recordset ReferenceTableWindow::listingRows(const QString& searchText) {
    // A checked chkActive lists only inactive rows, and optSorting[1] chooses the description
    // order.
    return readListing(connection(), listing(),
                       {searchText, chkActive->isChecked(), optSorting[1]->isChecked()});
}

void ReferenceTableWindow::enterRecordPage() {
    loadRecord();
    // Focus is set only when the description can take it, for example not when loadRecord left it
    // disabled or hidden.
    if (txtDescription->isEnabled() && txtDescription->isVisible())
        txtDescription->setFocus();
}

}  // namespace reference_tables
