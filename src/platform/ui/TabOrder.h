#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

// Tab visits the controls in the order given (each after the one before it), as they stand on
// the screen.
void setTabOrder(std::initializer_list<QWidget*> controls);

}  // namespace ui
