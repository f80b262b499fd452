#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace settings {

// The typing rules of the settings window's boxes: Enter moves on as Tab does, an apostrophe
// is dropped and every other character becomes a capital, in every box of the window.
void UseEntryKeys(QWidget& window);

// Runs check when the box is left for another control of its window; false keeps the focus in
// the box. A message box or another window taking the focus is not a leave.
void CheckWhenLeft(QLineEdit& box, std::function<bool()> check);

}  // namespace settings
