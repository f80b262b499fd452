#pragma once

class QWidget;

namespace ui {

// Leaving a box for this control (a Cancel button) runs no check of the box.
void SkipValidationFor(QWidget& control);
bool SkipsValidation(const QWidget& control);

}  // namespace ui
