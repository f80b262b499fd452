#pragma once

#include <QString>
#include <QStringView>

namespace inv {

// Whether a line break is kept as it is (the text's own lines, as of a log entry) or shown as \x0a
// (within a value, whose lines are no lines of what shows it).
enum class LineBreaks { Kept, Shown };

// The text with each control character (ESC, BEL, a carriage return, DEL, the C1 ones...; the
// line break as asked) written as \xNN, and each character that moves or reorders what follows
// (the line and paragraph separators, the bidirectional embeddings, overrides and isolates) as
// \uNNNN: what goes to the log or a terminal, which such a character would command (a terminal's
// title, its colours) or make show text other than it is.
QString withControlCharactersShown(QStringView text, LineBreaks lineBreaks = LineBreaks::Kept);

}  // namespace inv
