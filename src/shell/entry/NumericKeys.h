#pragma once

class QLineEdit;

namespace shell {

// The box takes only the characters NumericKeyOnly lets through (digits, the point and a
// few codes); every other typed character is dropped. Editing keys work as usual.
void NumericKeysOnly(QLineEdit& box);

}  // namespace shell
