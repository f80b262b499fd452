#pragma once

#include <QString>
#include <array>
#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace shell {

// Building blocks of entry forms: boxes named as their members (so that tests find them) and
// captioned rows.

// A text box (maxLength 0: the box's own limit); a read-only one takes no focus.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false);

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption);

// A caption (named "lbl_" and the first control's name) and its controls on one grid row.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls);

// "Active" and "Inactive" (optStatus_0 and _1) spread over one row; "Active" chosen.
QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus);

}  // namespace shell
