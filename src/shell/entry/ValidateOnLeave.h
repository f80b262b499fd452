#pragma once

#include <functional>

class QWidget;

namespace shell {

// The check an entry box runs when the focus leaves it for another control of the window: a
// false check puts the focus back into the box. Leaving for a control marked with
// SkipValidationFor (a Cancel button), or for another window, runs no check.
void ValidateOnLeave(QWidget& box, std::function<bool()> check);

// Leaving a box for this control runs no check.
void SkipValidationFor(QWidget& control);

}  // namespace shell
