#pragma once

#include <functional>

class QLineEdit;

namespace shell {

// Small behaviours of the entry windows' text boxes.

// Entering the box (by key or by click) selects its whole text, so typing replaces it.
void SelectAllOnEntry(QLineEdit& box);

// Enter in the box runs action first and then moves on as Tab does, unless the action has moved
// the focus itself.
void OnEnter(QLineEdit& box, std::function<void()> action);

}  // namespace shell
