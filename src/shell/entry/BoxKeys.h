#pragma once

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace shell {

// Small behaviours of the entry windows' text boxes.

// Entering the box (by key or by click) selects its whole text, so typing replaces it.
void SelectAllOnEntry(QLineEdit& box);

// Enter in the box runs action first and then moves on as Tab does, unless the action has moved
// the focus itself.
void OnEnter(QLineEdit& box, std::function<void()> action);

// The box's pick button (a "..." beside it): F4 or Alt+Down in the box presses it, as they ask
// for a grid cell's lookup, and a pick closed without moving the keyboard on (Esc) gives it back
// to the box. Enter on the pick of a box that holds what the user typed moves on as Tab does, so
// that Enter alone never replaces it; the pick of an empty box, or of one only the pick fills,
// takes Enter as a press. Enter and Tab stop at the box even while it is read-only.
void PickOnKey(QWidget& box, QAbstractButton& pick);

}  // namespace shell
