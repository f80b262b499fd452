#pragma once

#include "shell/build_file/BuildFileWindow.h"
#include "shell/build_file/RecordBoxes.h"

#include <QString>
#include <array>
#include <initializer_list>

class QGridLayout;
class QRadioButton;
class QWidget;

namespace product_master {

using shell::newBox;
using shell::newCheck;

// What the product windows build alike.

// Their Build File frame, for a window of that name, caption and size: at 15, 15 inside the
// main window and sizable; the sorting beside the tabs above the options, the inactive box
// beside the search box, which takes a scanned bar code as its item code and moves on to the
// list.
shell::BuildFileLayout productWindowLayout(const QString& name, const QString& caption, QSize clientTwips);

// Typed letters become capitals in every text box of the record frame.
void typeInCapitals(QWidget& frame);

// A caption (named "lbl_" and the first control's name) and its controls on one grid row.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls);

// "Active" and "Inactive" (optStatus_0 and _1) spread over one row; "Active" chosen.
QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus);

}  // namespace product_master
