/*
 * Helpers that product windows share while building a record frame: the standard window layout,
 * capital-letter typing, grid rows of a caption and its controls, and an Active/Inactive status
 * row. None of them keep state; each builds or changes the widgets it is given.
 */
#include "product_master/RecordFrame.h"

#include "shell/grid/ListControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace product_master {

// The same layout as ProductWindowLayout.cpp builds: position 15, 15, sizable, and every option
// switched on.
shell::BuildFileLayout productWindowLayout(const QString& name, const QString& caption, QSize clientTwips) {
    return {.name = name,
            .caption = caption,
            .clientTwips = clientTwips,
            .positionTwips = {15, 15},
            .searchMovesToGrid = true,
            .sizable = true,
            .searchesBarcodes = true,
            .sortingAboveOptions = true,
            .inactiveBesideSearch = true};
}

void typeInCapitals(QWidget& frame) {
    for (QLineEdit* box : frame.findChildren<QLineEdit*>())
        shell::TypeInCapitals(*box);
}

// The list of controls must hold at least one widget, because the caption's object name is taken
// from the first one.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls) {
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("lbl_") + (*controls.begin())->objectName());
    grid->addWidget(caption, row, column);
    auto* line = new QHBoxLayout;
    for (QWidget* control : controls)
        line->addWidget(control, control->inherits("QPushButton") ? 0 : 1);
    // The caption goes in the given column and the controls go in the next one, so each call fills
    // two grid columns.
    grid->addLayout(line, row, column + 1);
}

QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    // Zero margins keep the radio buttons level with the other controls in the same grid row.
    line->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"Active", "Inactive"};
    for (int i = 0; i < 2; ++i) {
        optStatus[i] = new QRadioButton(QString::fromLatin1(captions[i]), row);
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        line->addWidget(optStatus[i]);
    }
    optStatus[0]->setChecked(true);
    return row;
}

}  // namespace product_master
