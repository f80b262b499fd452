#pragma once

#include <QString>

namespace inv {

// A word of a command a message suggests (a path, a file name), written as a shell takes it
// whatever it holds: in single quotes, a quote within as '\''.
QString shellWord(const QString& word);

}  // namespace inv
