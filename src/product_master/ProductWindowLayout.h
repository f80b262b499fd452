#pragma once

#include "shell/build_file/BuildFileWindow.h"

#include <QSize>
#include <QString>

class QWidget;

namespace product_master {

// What the product windows build alike.

// Their Build File frame, for a window of that name, caption and size: at 15, 15 inside the
// main window and sizable; the sorting beside the tabs above the options, the inactive box
// beside the search box, which takes a scanned bar code as its item code and moves on to the
// list.
shell::BuildFileLayout productWindowLayout(const QString& name, const QString& caption, QSize clientTwips);

// Typed letters become capitals in every text box of the record frame.
void typeInCapitals(QWidget& frame);

}  // namespace product_master
