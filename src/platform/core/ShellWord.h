#pragma once

#include <QString>

namespace inv {

// A word of a command the program suggests (a path, a file or database name), written as a shell
// takes it whatever it holds: in single quotes, a quote within as '\''.
inline QString shellWord(const QString& word) {
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

}  // namespace inv
