#pragma once

#include <QString>
#include <initializer_list>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace product_master {

// Building blocks of the record pages.

// A text box named name; a read-only one takes no focus.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false);

// Typed letters become capitals in every text box of the record frame.
void typeInCapitals(QWidget& frame);

// A caption (named "lbl_" and the first control's name) and its controls on one grid row.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls);

}  // namespace product_master
