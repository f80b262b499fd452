#pragma once

#include <QString>
#include <QStringView>

namespace inv {

// The text with each control character but the line break (ESC, BEL, a carriage return, DEL, the
// C1 ones...) written as \xNN, and each character that moves or reorders what follows (the line and
// paragraph separators, the bidirectional embeddings, overrides and isolates) as \uNNNN: what goes
// to the log or a terminal, which such a character would command (a terminal's title, its colours)
// or make show text other than it is.
QString withControlCharactersShown(QStringView text);

}  // namespace inv
