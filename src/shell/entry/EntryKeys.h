#pragma once

class QAbstractButton;
class QWidget;

namespace shell {

// The keyboard of an entry window, seen before its controls (also those created later, such
// as a grid's cell editor): Enter moves on as Tab (ui::EnterAsTab), a typed apostrophe is
// dropped, typed letters become capitals and, when the window's Exit button is its cancel
// button, Escape presses that button so that its question is asked. Multi-line texts keep
// Enter for a new line; an entry grid keeps Enter to move between its cells.
void installEntryConventions(QWidget* window, QAbstractButton* exitButton = nullptr);

}  // namespace shell
