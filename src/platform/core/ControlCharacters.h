#pragma once

#include <QString>
#include <QStringView>

namespace inv {

// The text with each control character but the line break (ESC, BEL, a carriage return...)
// written as \xNN: what goes to the log or a terminal, which such a character would command (a
// terminal's title, its colours) rather than show.
QString withControlCharactersShown(QStringView text);

}  // namespace inv
