/*
 * Scans for "?" outside single- or double-quoted runs; a quote ends at the next same character, so
 * a doubled quote closes and reopens it.
 */
#include "platform/db/Placeholders.h"

namespace db {

std::vector<qsizetype> placeholders(const QString& sql) {
    std::vector<qsizetype> marks;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            marks.push_back(i);
        }
    }
    return marks;
}

}  // namespace db
