/*
 * Creates the record's text boxes and check boxes, each named from a Latin-1 literal so that it
 * can be found by its object name.
 */
#include "shell/build_file/RecordBoxes.h"

#include <QCheckBox>
#include <QLineEdit>

namespace shell {

QLineEdit* newBox(QWidget* parent, const char* name, int maxLength, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    // A read-only box also takes no focus from Tab or from a click.
    if (readOnly)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace shell
