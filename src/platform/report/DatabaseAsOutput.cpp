#include "platform/report/DatabaseAsOutput.h"

#include "platform/core/ControlCharacters.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/SqliteFilesInUse.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

// How every SQLite database file begins.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

std::optional<struct stat> statAt(int folder, const QByteArray& name, int flags) {
    struct stat found {};
    if (::fstatat(folder, name.constData(), &found, flags) != 0)
        return std::nullopt;
    return found;
}

std::optional<struct stat> statOf(const QString& path) {
    return statAt(AT_FDCWD, QFile::encodeName(path), 0);
}

bool same(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

// Whether the plain file named in the folder begins as an SQLite database. Opened without waiting
// and without following a link, and looked at again once open: the name may have changed since. A
// file of a database open here is one, never read, and its descriptor is never closed (that would
// drop the locks its connections hold).
bool holdsSqliteDatabase(int folder, const QByteArray& name) {
    const int handle = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat opened {};
    QFile file;
    const bool database =
        ::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
        (db::sqlite::openInThisProcess(opened) ||
         (file.open(handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && file.read(kSqliteMagic.size()) == kSqliteMagic));
    db::sqlite::closeUnlessInUse(handle);
    return database;
}

[[noreturn]] void refuse(const QString& text) { throw DatabaseAsOutput(text); }

}  // namespace

void refuseDatabaseAsOutput(int folder, const QByteArray& name, const QString& path,
                            const db::ConnectionSettings* database) {
    const QString shown = inv::withControlCharactersShown(path, inv::LineBreaks::Shown);
    const std::optional<struct stat> there = statAt(folder, name, AT_SYMLINK_NOFOLLOW);
    // What a link there leads to is only looked at, never opened.
    const std::optional<struct stat> leadsTo =
        there && S_ISLNK(there->st_mode) ? statAt(folder, name, 0) : std::nullopt;
    if (database && database->backend == db::Backend::SQLite) {
        const std::optional<struct stat> outputFolder = statAt(folder, QByteArray(), AT_EMPTY_PATH);
        for (const QString& file : db::sqlite::databaseFiles(database->sqlitePath)) {
            const QFileInfo info(file);
            const std::optional<struct stat> held = statOf(file);
            if ((QFile::encodeName(info.fileName()) == name && same(statOf(info.absolutePath()), outputFolder)) ||
                same(held, there) || same(held, leadsTo))
                refuse(QStringLiteral("%1 is one of the files of the database %2: give another output file.")
                           .arg(shown, database->displayName()));
        }
    }
    if (there && S_ISREG(there->st_mode) && holdsSqliteDatabase(folder, name))
        refuse(QStringLiteral("%1 is an SQLite database: give another output file.").arg(shown));
}

}  // namespace report
