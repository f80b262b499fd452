#pragma once

#include <functional>

class QLineEdit;

namespace shell {

// Runs check when the box is left for another control of its window; false keeps the focus in
// the box. A message box or another window taking the focus is not a leave.
void CheckWhenLeft(QLineEdit& box, std::function<bool()> check);

}  // namespace shell
