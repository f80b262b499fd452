#include "platform/db/HiddenPasswords.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace db {

namespace {

// A URI's user information: after a scheme and ':' or libpq's scheme without one, any slashes
// after it, up to the last '@'. A text in quotes is read inside them.
void addUserInformation(const QString& text, QStringList& found) {
    static const QRegularExpression start(QStringLiteral("^[\\s'\"]*(?:[A-Za-z][A-Za-z0-9+.-]*:|postgres(?:ql)?)(/*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch scheme = start.match(text);
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (!scheme.hasMatch() || at < scheme.capturedEnd())
        return;
    const QString user = text.mid(scheme.capturedEnd(), at - scheme.capturedEnd());
    const qsizetype colon = user.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        found << user.mid(colon + 1);
    else if (!scheme.captured().endsWith(QLatin1String("://")))
        // Whether the scheme's ':' took the place of the user's cannot be told.
        found << user;
}

// Each value of "password=": a quoted one up to its closing quote, another up to the next
// keyword, '&' (a URI's query) or the end, so that its words after a blank are in it.
void addPasswordValues(const QString& text, QStringList& found) {
    static const QRegularExpression keyword(QStringLiteral("(?:^|[\\s?&'\"])password\\s*=\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression next(QStringLiteral("\\s+\\w+\\s*=|&"));
    for (const QRegularExpressionMatch& match : keyword.globalMatch(text)) {
        const qsizetype from = match.capturedEnd();
        qsizetype to = text.size();
        if (text.mid(from, 1) == QLatin1String("'")) {
            for (to = from + 1; to < text.size() && text[to] != QLatin1Char('\''); ++to)
                if (text[to] == QLatin1Char('\\'))
                    ++to;
            to = std::min(to + 1, text.size());
        } else if (const qsizetype end = text.indexOf(next, from); end >= 0) {
            to = end;
        }
        found << text.mid(from, to - from);
    }
}

// The text with each occurrence of `part` as "***"; with `alone`, only where no letter or digit
// stands beside it.
void hide(QString& text, const QString& part, bool alone) {
    const auto wordAt = [&](qsizetype i) { return i >= 0 && i < text.size() && text[i].isLetterOrNumber(); };
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at)) {
        if (alone && (wordAt(at - 1) || wordAt(at + part.size()))) {
            ++at;
            continue;
        }
        text.replace(at, part.size(), QStringLiteral("***"));
        at += 3;
    }
}

void sortLongestFirst(QStringList& texts) {
    texts.removeAll(QString());
    texts.removeDuplicates();
    // A shorter one may be a part of a longer one.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

}  // namespace

QStringList passwordsIn(const QString& text) {
    QStringList found;
    addUserInformation(text, found);
    addPasswordValues(text, found);
    found.removeAll(QString());
    return found;
}

QString withPasswordsHidden(QString text, const QStringList& passwords) {
    // Where libpq cuts a text: at blanks, quotes and backslashes (keywords and values), and at the
    // signs of a URI (its parts, hosts and query).
    static const QRegularExpression cut(QStringLiteral("[\\s'\"\\\\@/:?&=,\\[\\]]+"));
    QStringList whole;
    QStringList parts;
    for (const QString& password : passwords)
        for (const QString& form : {password, QUrl::fromPercentEncoding(password.toUtf8())}) {
            whole << form;
            parts << form.split(cut, Qt::SkipEmptyParts);
        }
    sortLongestFirst(whole);
    sortLongestFirst(parts);
    for (const QString& password : whole)
        hide(text, password, false);
    // A short part stands inside many a word of libpq's own: it is hidden where it stands alone.
    constexpr qsizetype kShortPart = 4;
    for (const QString& part : parts)
        hide(text, part, part.size() < kShortPart);
    return text;
}

}  // namespace db
