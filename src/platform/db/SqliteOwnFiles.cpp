#include "platform/db/SqliteOwnFiles.h"

#include "platform/core/Error.h"
#include "platform/core/ErrorLog.h"
#include "platform/core/ShellWord.h"
#include "platform/db/SqliteFileWords.h"
#include "platform/db/SqliteFiles.h"

#include <QFile>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

const QString kSource = QStringLiteral("Database");

constexpr mode_t kOthersRights = S_IRWXG | S_IRWXO;

bool openToOthers(const struct stat& file) { return (file.st_mode & kOthersRights) != 0; }

bool hasSecondName(const struct stat& file) { return S_ISREG(file.st_mode) && file.st_nlink > 1; }

// Root may change any file; another user's file is refused only to other users.
bool anotherUsers(const struct stat& file) { return ::geteuid() != 0 && file.st_uid != ::geteuid(); }

// The user running the program, as chown takes it.
QString runningUser() {
    const uid_t user = ::geteuid();
    if (const struct passwd* entry = ::getpwuid(user); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(user);
}

// "The database file a", "The file a of the database m", "The files a and b of the database m".
QString subjectOfAll(const QString& mainPath, const QStringList& files) {
    if (files.size() == 1)
        return subjectOf(mainPath, files.first());
    QStringList shownFiles;
    for (const QString& file : files)
        shownFiles << shown(file);
    return QStringLiteral("The files %1 of the database %2").arg(listed(shownFiles), shown(mainPath));
}

[[noreturn]] void refuseOthersFiles(const QString& mainPath, const QStringList& files) {
    QStringList words{QStringLiteral("chown"), inv::shellWord(runningUser())};
    for (const QString& file : files)
        words << inv::shellWord(shown(file));
    const bool one = files.size() == 1;
    throw inv::Error(-1, kSource,
                     QStringLiteral("%1 %2 another user's: ask whoever looks after this workstation to give %3 to "
                                    "you (as root: %4). The program then makes %3 yours only.")
                         .arg(subjectOfAll(mainPath, files), one ? QStringLiteral("is") : QStringLiteral("are"),
                              one ? QStringLiteral("it") : QStringLiteral("them"), words.join(' ')));
}

std::atomic<bool> modesNotKept{false};
std::atomic<bool> modesNotKeptTold{false};
QString& notKeptMessage() {
    static QString message;
    return message;
}
std::mutex notKeptGuard;

// The file system holding the database keeps no owner-only rights: said once on standard error and
// in the log, and kept for the user.
void sayModesNotKept(const QString& mainPath) {
    if (modesNotKept.exchange(true))
        return;
    const QString message =
        QStringLiteral("The file system that holds the database %1 keeps no owner-only rights on its files: "
                       "whoever that file system lets read them may read the database, the password hashes among "
                       "them, whatever the program sets. To keep them yours only, ask whoever looks after this "
                       "workstation to mount that file system for you alone (a FAT or NTFS disk with the options "
                       "uid=%2,gid=%3,umask=077), or keep the database on a Linux file system.")
            .arg(shown(mainPath))
            .arg(::geteuid())
            .arg(::getegid());
    {
        const std::lock_guard lock(notKeptGuard);
        notKeptMessage() = message;
    }
    std::fprintf(stderr, "inventory: %s\n", message.toLocal8Bit().constData());
    inv::logFailure(QStringLiteral("Owner-only rights"), message);
}

}  // namespace

void refuseSecondNames(const QString& mainPath, const QStringList& files) {
    QStringList steps;
    for (const QString& file : files) {
        const QString at = inv::shellWord(shown(file));
        const QString own = inv::shellWord(shown(file + QStringLiteral(".own")));
        steps << QStringLiteral("cp -p %1 %2 && mv %2 %1").arg(at, own);
    }
    const bool one = files.size() == 1;
    throw inv::Error(-1, kSource,
                     QStringLiteral("%1 %2 (%3): the program changes only the database's own files, and a change "
                                    "to %4 would change that other file too. With nobody signed on, give %5: %6.")
                         .arg(subjectOfAll(mainPath, files),
                              one ? QStringLiteral("has a second name elsewhere")
                                  : QStringLiteral("have second names elsewhere"),
                              one ? QStringLiteral("a hard link") : QStringLiteral("hard links"),
                              one ? QStringLiteral("it") : QStringLiteral("one of them"),
                              one ? QStringLiteral("it a file of its own") : QStringLiteral("each a file of its own"),
                              steps.join(QStringLiteral("; "))));
}

void refuseFilesNotOwn(const QString& mainPath, const QStringList& files) {
    QStringList secondNames;
    QStringList others;
    for (const QString& file : files) {
        const QByteArray name = QFile::encodeName(file);
        struct stat there {};
        if (::lstat(name.constData(), &there) != 0 || !S_ISREG(there.st_mode))
            continue;  // none there, or what is no file: the check names it
        if (hasSecondName(there))
            secondNames << file;
        else if (anotherUsers(there) && (openToOthers(there) ||
                                         ::faccessat(AT_FDCWD, name.constData(), R_OK | W_OK, AT_EACCESS) != 0))
            others << file;
    }
    if (!secondNames.isEmpty())
        refuseSecondNames(mainPath, secondNames);
    if (!others.isEmpty())
        refuseOthersFiles(mainPath, others);
}

void makeOwnersOnly(const QString& mainPath) {
    QStringList others;
    for (const QString& file : databaseFiles(mainPath)) {
        // The file standing at the name, never where a link there leads. A descriptor opened for
        // its path only drops no lock a connection of this process holds on the file as it closes.
        const int handle = ::open(QFile::encodeName(file).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            continue;  // none there (the opening names what else keeps it)
        struct stat there {};
        // A link, or what is no file, is refused by the opening.
        const bool changed = ::fstat(handle, &there) == 0 && S_ISREG(there.st_mode) && openToOthers(there);
        if (changed && hasSecondName(there)) {
            ::close(handle);
            refuseSecondNames(mainPath, {file});
        }
        if (changed) {
            const QByteArray opened = "/proc/self/fd/" + QByteArray::number(handle);
            const bool refused = ::chmod(opened.constData(), there.st_mode & ~kOthersRights & 07777) != 0;
            struct stat after {};
            if (refused && anotherUsers(there))
                others << file;
            else if (refused || ::fstat(handle, &after) != 0 || openToOthers(after))
                sayModesNotKept(mainPath);
        }
        ::close(handle);
    }
    if (!others.isEmpty())
        refuseOthersFiles(mainPath, others);
}

QString modesNotKeptToTell() {
    if (!modesNotKept || modesNotKeptTold.exchange(true))
        return {};
    const std::lock_guard lock(notKeptGuard);
    return notKeptMessage();
}

OwnerOnlyFiles::OwnerOnlyFiles() : saved_(::umask(S_IRWXG | S_IRWXO)) {}

OwnerOnlyFiles::~OwnerOnlyFiles() { ::umask(saved_); }

}  // namespace db::sqlite
