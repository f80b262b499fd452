#pragma once

#include <QStringView>

namespace ui {

// The program's text boxes refuse control characters (NUL and the like), typed or pasted: a
// NUL would be stored on one database and refused with the driver's words on the other, and
// the rest only garble what is shown and printed. An edit that would bring one in is refused
// whole and the box keeps its text. Multi-line boxes keep line breaks and tabs.

// Whether the text holds a character the boxes refuse.
bool holdsControlCharacter(QStringView text, bool multiLine = false);

// Installs the rule on the application, once, for every box shown from then on: a one-line box
// without a validator of its own gets one that refuses such edits (a box with its own validator
// takes only the characters that one lets through), a multi-line box puts such an edit back.
// Text set by the program itself is left as it is.
void refuseControlCharacters();

}  // namespace ui
