/*
 * Escapes characters that would command a terminal or reorder text, and copies every other
 * character unchanged into a new string.
 */
#include "platform/core/ControlCharacters.h"

namespace inv {

namespace {

bool commandsTheDisplay(QChar c, LineBreaks lineBreaks) {
    const char16_t u = c.unicode();
    if (c == QLatin1Char('\n'))
        return lineBreaks == LineBreaks::Shown;
    return c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}  // namespace

QString withControlCharactersShown(QStringView text, LineBreaks lineBreaks) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!commandsTheDisplay(c, lineBreaks))
            shown += c;
        else if (c.unicode() <= 0xff)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

}  // namespace inv
