#include "platform/report/DatabaseAsOutput.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/SqliteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace report {

namespace {

// How every SQLite database file begins.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

// Where a file of that name lies, whether it is there or not: its folder's real path and its name.
QString placeOf(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.absolutePath()).canonicalPath() + '/' + info.fileName();
}

[[noreturn]] void refuse(const QString& text) { throw inv::Error(-1, QStringLiteral("Report"), text); }

}  // namespace

void refuseDatabaseAsOutput(const QString& path, const db::ConnectionSettings& database) {
    const QString shown = inv::withControlCharactersShown(path, inv::LineBreaks::Shown);
    struct stat place {};
    const bool there = ::stat(QFile::encodeName(path).constData(), &place) == 0;
    if (database.backend == db::Backend::SQLite)
        for (const QString& file : db::sqlite::databaseFiles(database.sqlitePath)) {
            struct stat held {};
            if (placeOf(file) == placeOf(path) ||
                (there && ::stat(QFile::encodeName(file).constData(), &held) == 0 && held.st_dev == place.st_dev &&
                 held.st_ino == place.st_ino))
                refuse(QStringLiteral("%1 is one of the files of the database %2: give another output file.")
                           .arg(shown, database.displayName()));
        }
    QFile file(path);
    if (there && S_ISREG(place.st_mode) && file.open(QIODevice::ReadOnly) &&
        file.read(kSqliteMagic.size()) == kSqliteMagic)
        refuse(QStringLiteral("%1 is an SQLite database: give another output file.").arg(shown));
}

}  // namespace report
