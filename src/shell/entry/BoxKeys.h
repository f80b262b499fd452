#pragma once

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace shell {

// Small behaviours of the entry windows' text boxes.

// Entering the box (by key or by click) selects its whole text, so typing replaces it.
void SelectAllOnEntry(QLineEdit& box);

// Enter in the box runs action first and then moves on as Tab does, unless the action has moved
// the focus itself.
void OnEnter(QLineEdit& box, std::function<void()> action);

// F4 or Alt+Down in the box presses its pick button (a "..." beside it that Tab does not reach),
// as they ask for a grid cell's lookup.
void PickOnKey(QLineEdit& box, QAbstractButton& pick);

}  // namespace shell
