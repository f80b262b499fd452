#include "shell/entry/FormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace shell {

QLineEdit* newBox(QWidget* parent, const char* name, int maxLength, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    if (readOnly)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls) {
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("lbl_") + (*controls.begin())->objectName());
    grid->addWidget(caption, row, column);
    auto* line = new QHBoxLayout;
    for (QWidget* control : controls)
        line->addWidget(control, control->inherits("QPushButton") ? 0 : 1);
    grid->addLayout(line, row, column + 1);
}

QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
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

}  // namespace shell
