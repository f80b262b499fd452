/*
 * Finds brace placeholders in a printed text and splices their values in. placeholders() scans
 * left to right for a brace pair, splits off a format after the first bar, and classifies the
 * trimmed body by its first character as parameter, special or field. expand() copies the text
 * between the found placeholders unchanged and asks value() for each one.
 */
#include "platform/report/Template.h"

#include <QStringList>

namespace report {

std::vector<Placeholder> placeholders(const QString& text) {
    std::vector<Placeholder> found;
    int from = 0;
    while (true) {
        const int open = text.indexOf('{', from);
        if (open < 0)
            break;
        const int close = text.indexOf('}', open + 1);
        if (close < 0)
            break;
        // When another "{" comes before the closing brace, scanning restarts at it, so "{a {b}"
        // yields only "{b}".
        const int nested = text.indexOf('{', open + 1);
        if (nested >= 0 && nested < close) {  // "{ {x}": the first brace is plain text
            from = nested;
            continue;
        }
        QString body = text.mid(open + 1, close - open - 1);
        Placeholder p;
        p.start = open;
        p.length = close - open + 1;
        const int bar = body.indexOf('|');
        if (bar >= 0) {
            p.format = body.mid(bar + 1);
            body.truncate(bar);
        }
        // Only the name is trimmed; the format after the bar keeps its spaces.
        body = body.trimmed();
        if (body.startsWith('?')) {
            p.kind = Placeholder::Parameter;
            p.name = '{' + body + '}';
        } else if (body.startsWith('@')) {
            p.kind = Placeholder::Special;
            p.name = body.mid(1);
        } else {
            p.name = body;
        }
        // An empty body such as "{}" or "{|x}" is no placeholder, and expand() leaves it in the
        // text as written.
        if (!body.isEmpty())
            found.push_back(p);
        from = close + 1;
    }
    return found;
}

bool isSpecialName(const QString& name) {
    static const QStringList names = {
        QStringLiteral("Company"), QStringLiteral("Address"), QStringLiteral("Title"),
        QStringLiteral("Page"),    QStringLiteral("Pages"),   QStringLiteral("PrintTime"),
        QStringLiteral("PrintDate"), QStringLiteral("Count")};
    return names.contains(name);
}

QString expand(const QString& text, const std::function<QString(const Placeholder&)>& value) {
    // A text without "{" cannot hold a placeholder, so it is returned without scanning.
    if (!text.contains('{'))
        return text;
    QString result;
    int from = 0;
    for (const Placeholder& p : placeholders(text)) {
        result += text.mid(from, p.start - from);
        result += value(p);
        from = p.start + p.length;
    }
    result += text.mid(from);
    return result;
}

}  // namespace report
