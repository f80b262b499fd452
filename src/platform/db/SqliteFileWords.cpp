/*
 * Words the naming of a database's files in messages.
 */
#include "platform/db/SqliteFileWords.h"

#include "platform/core/ControlCharacters.h"

#include <QDir>

namespace db::sqlite {

QString shown(const QString& path) {
    return inv::withControlCharactersShown(QDir::toNativeSeparators(path), inv::LineBreaks::Shown);
}

QString listed(const QStringList& items) {
    // One item comes back as is, and no items give an empty text.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString subjectOf(const QString& mainPath, const QString& path) {
    // Paths compare as text, so the main file written another way is named the second way.
    return path == mainPath ? QStringLiteral("The database file %1").arg(shown(mainPath))
                            : QStringLiteral("The file %1 of the database %2").arg(shown(path), shown(mainPath));
}

}  // namespace db::sqlite
