#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace shell {

// The boxes of a Build File record, each named as its member so that tests find it.

// A text box (maxLength 0: the box's own limit); a read-only one takes no focus.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false);

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption);

}  // namespace shell
