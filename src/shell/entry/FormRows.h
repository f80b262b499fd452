#pragma once

#include <QString>
#include <initializer_list>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace shell {

// Building blocks of entry forms: named boxes and captioned rows.

// A text box named name; a read-only one takes no focus.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false);

// A caption (named "lbl_" and the first control's name) and its controls on one grid row.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls);

}  // namespace shell
