#pragma once

class QPlainTextEdit;

namespace shell {

// A multi-line box takes at most maxLength characters, as a one-line box does with its maximum
// length: an edit that would make the text longer (typed or pasted) is refused whole and the
// box keeps its text, so that nothing is cut where the text is stored.
void LimitLength(QPlainTextEdit& box, int maxLength);

}  // namespace shell
