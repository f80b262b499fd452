#include "shell/entry/FormRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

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

}  // namespace shell
