#pragma once

#include "platform/ui/SkipValidation.h"

#include <functional>

class QWidget;

namespace shell {

// The check an entry box runs when the focus leaves it for another control of the window: a
// false check puts the focus back into the box. Leaving for a control marked with
// SkipValidationFor (a Cancel button), or for another window, runs no check.
void ValidateOnLeave(QWidget& box, std::function<bool()> check);

using ui::SkipValidationFor;
using ui::SkipsValidation;

// Gives the keyboard to a box whose value was refused, that text selected so that what is typed
// next replaces it.
void SelectRefusedValue(QWidget& box);
// The same on the next turn of the event loop, once the focus has left the box whose check
// refused what it holds.
void ReturnToRefusedBox(QWidget& box);

// Moves the focus to a button that acts on the boxes, as a mouse click on it does, so that the
// box being left runs its check first (a shortcut key or a click() would skip it). False when
// the check kept the focus in the box, or a date box of the window holds a date it refused: the
// button's action should not go on.
bool LeaveBoxFor(QWidget& button);

}  // namespace shell
