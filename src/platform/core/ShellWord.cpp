/*
 * Wraps a word in single quotes, writing each inner quote as '\''.
 */
#include "platform/core/ShellWord.h"

namespace inv {

QString shellWord(const QString& word) {
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

}  // namespace inv
