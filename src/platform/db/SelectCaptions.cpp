/*
 * Names a SELECT's output columns from its text alone. selectListNames strips the leading SELECT
 * and DISTINCT, topLevelItems cuts the select list at top-level commas up to FROM, and outputName
 * takes each item's alias or trailing name.
 */
#include "platform/db/SelectCaptions.h"

#include <QRegularExpression>

namespace db {

namespace {

// Splits at top-level commas, skipping brackets and quoted text; stops at the top-level FROM.
QStringList topLevelItems(const QString& list) {
    QStringList items;
    int depth = 0;
    QChar quote;
    QString current;
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"' || c == '[') {
            // A bracketed name closes with ], so its own commas and parentheses are skipped like
            // quoted text.
            quote = c == '[' ? QChar(']') : c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == ',') {
            items << current.trimmed();
            current.clear();
            continue;
        } else if (depth == 0 && (i == 0 || !list[i - 1].isLetterOrNumber()) &&
                   list.mid(i, 4).compare(QLatin1String("from"), Qt::CaseInsensitive) == 0 &&
                   (i + 4 >= list.size() || !list[i + 4].isLetterOrNumber())) {
            break;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

QString unquoted(QString name) {
    if (name.size() >= 2 && ((name.front() == '"' && name.back() == '"') ||
                             (name.front() == '[' && name.back() == ']') ||
                             (name.front() == '\'' && name.back() == '\'')))
        return name.mid(1, name.size() - 2);
    return name;
}

QString outputName(const QString& item) {
    static const QRegularExpression alias(
        QStringLiteral(R"(\s+as\s+("[^"]+"|\[[^\]]+\]|'[^']+'|\w+)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = alias.match(item);
    if (m.hasMatch())
        return unquoted(m.captured(1));
    static const QRegularExpression trailing(QStringLiteral(R"(("[^"]+"|\[[^\]]+\]|\w+)\s*$)"));
    const auto t = trailing.match(item);
    // Without an alias, the item gives its last word or quoted name, so "t.qty" gives qty;
    // "count(*)" ends in no word and comes back whole.
    return t.hasMatch() ? unquoted(t.captured(1)) : item;
}

}  // namespace

QStringList selectListNames(const QString& sql) {
    static const QRegularExpression select(
        QStringLiteral(R"(^\s*select\s+(distinct\s+)?)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = select.match(sql);
    // A statement that does not start with SELECT, such as one opening with WITH, yields no names.
    if (!m.hasMatch())
        return {};
    QStringList names;
    // For example, "select a, max(b, c) as m from t" gives a and m.
    for (const QString& item : topLevelItems(sql.mid(m.capturedEnd())))
        names << outputName(item);
    return names;
}

}  // namespace db
