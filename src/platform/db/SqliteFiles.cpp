#include "platform/db/SqliteFiles.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/core/ShellWord.h"
#include "platform/db/SqliteFileStart.h"
#include "platform/db/SqliteFileWords.h"
#include "platform/db/SqliteOwnFiles.h"
#include "platform/db/SqliteTableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

const QString kSource = QStringLiteral("Database");
const QString kPasswordPart = QStringLiteral("Password");

// The table that marks a main file as holding the inventory schema.
const QString kSchemaTable = QStringLiteral("tbSchemaVersion");

const QString kUnreadablePages = QStringLiteral("its pages cannot be read");
const QString kNoSchema = QStringLiteral("it is another program's SQLite database, without the inventory schema");

// The fixed header at the start of every SQLite database file.
constexpr qint64 kHeaderSize = 100;
const QByteArray kMagic("SQLite format 3\0", 16);

// The files SQLite keeps beside each file of a database while it works on it.
const QStringList& journalSuffixes() {
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

std::function<void(const QString&)>& beforeSqliteOpens() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void fileReady(const QString& file) {
    if (beforeSqliteOpens())
        beforeSqliteOpens()(file);
}

// What reading a file found: whether it is another program's, damaged, or no file at all (or
// one the user may not read), and why.
struct Finding {
    enum class Verdict { Sound, Foreign, Damaged, NotAFile, Unreadable, SecondName };
    Verdict verdict = Verdict::Sound;
    QString reason;
    QString linkedFile;  // the file a link leads to, at the end of a chain of links
    bool folder = false;  // a folder, or a link to one
};

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("a socket");
}

// Where a link at path leads, through every link of a chain (and every linked folder): the name
// under which SQLite, which resolves them all, keeps that file's logs. One that leads nowhere is
// followed as far as it goes.
QString endOfLinks(const QString& path) {
    if (const QString canonical = QFileInfo(path).canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    constexpr int kMostLinks = 40;  // as the system follows at most
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMostLinks && QFileInfo(current).isSymLink(); ++hop)
        current = QFileInfo(current).symLinkTarget();
    return QDir::cleanPath(current);
}

bool standsAt(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// The journals that stand beside a file: they go with it, or away with it.
QStringList journalsBeside(const QString& file) {
    QStringList there;
    for (const QString& suffix : journalSuffixes())
        if (standsAt(file + suffix))
            there << file + suffix;
    return there;
}

QStringList shownJournalsBeside(const QString& file) {
    QStringList shownJournals;
    for (const QString& journal : journalsBeside(file))
        shownJournals << shown(journal);
    return shownJournals;
}

// A step that puts a file back from a backup: a log left beside it belongs to the file it replaces,
// and SQLite would work that log into the file put back. A log in use holds work of those signed on.
QString restoring(const QString& file, const QString& step) {
    const QStringList journals = shownJournalsBeside(file);
    if (journals.isEmpty())
        return step;
    return QStringLiteral("with nobody signed on, move %1 away from beside it, then %2").arg(listed(journals), step);
}

// The step that puts the file a link leads to at the link's name: its logs go with it, or the
// changes they hold are lost.
QString movingInPlaceOfLink(const QString& path, const QString& linkedFile) {
    QStringList moves;
    for (const QString& journal : journalsBeside(linkedFile))
        moves << QStringLiteral("%1 to %2").arg(shown(journal), shown(path + journal.mid(linkedFile.size())));
    const QString step = QStringLiteral("move %1 to %2, in place of the link").arg(shown(linkedFile), shown(path));
    if (moves.isEmpty())
        return step;
    return QStringLiteral("%1, and %2 with it, while no program has it open").arg(step, listed(moves));
}

// What stands at a name, looked at without opening it: whoever opens a named pipe waits until
// another program writes to it, and a device may be anything. No file of the database is opened
// through a link (SQLite's opening refuses one): a link there is refused too, whatever it leads to.
// Nothing there is left to the caller.
Finding lookAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    struct stat target {};
    if (::lstat(name.constData(), &link) != 0)
        return {};
    if (S_ISREG(link.st_mode))
        return link.st_nlink > 1 ? Finding{Finding::Verdict::SecondName, QStringLiteral("a second name of another file")}
                                 : Finding{};
    if (!S_ISLNK(link.st_mode))
        return {Finding::Verdict::NotAFile, kindOf(link.st_mode), {}, S_ISDIR(link.st_mode)};
    const QString leadsTo = endOfLinks(path);
    if (::stat(name.constData(), &target) != 0)
        return {Finding::Verdict::NotAFile, QStringLiteral("a link to %1, where no file is").arg(shown(leadsTo))};
    if (!S_ISREG(target.st_mode))
        return {Finding::Verdict::NotAFile, QStringLiteral("a link to %1").arg(kindOf(target.st_mode)), {},
                S_ISDIR(target.st_mode)};
    return {Finding::Verdict::NotAFile, QStringLiteral("a link to %1").arg(shown(leadsTo)), leadsTo};
}

Finding readHeader(const QString& path) {
    if (const Finding kind = lookAt(path); kind.verdict != Finding::Verdict::Sound)
        return kind;
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0 && (errno == EACCES || errno == EPERM))
        return {Finding::Verdict::Unreadable, {}};
    // Through SQLite's file layer, which opens without following a link or waiting on a named
    // pipe, and drops no lock a connection of this process holds on the file.
    const std::optional<FileStart> start = readFileStart(path, kHeaderSize);
    if (!start)
        return {};
    const qint64 size = start->size;
    if (size == 0)
        return {Finding::Verdict::Foreign, QStringLiteral("it is empty")};
    const QByteArray& header = start->bytes;
    const qsizetype compared = std::min(header.size(), kMagic.size());
    if (header.left(compared) != kMagic.left(compared))
        return {Finding::Verdict::Foreign, QStringLiteral("it is another program's file, no SQLite database")};
    const Finding cutShort{Finding::Verdict::Damaged, QStringLiteral("it is cut short")};
    if (header.size() < kHeaderSize)
        return cutShort;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint16 storedPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return {Finding::Verdict::Damaged, QStringLiteral("its header is damaged")};
    // The page count in the header holds when it was written with the change counter, and the
    // file has reached it unless a journal beside it is still being worked into it.
    const bool countHolds = qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92) &&
                            !QFileInfo::exists(path + QStringLiteral("-wal")) &&
                            !QFileInfo::exists(path + QStringLiteral("-journal"));
    const qint64 pages = qFromBigEndian<quint32>(bytes + 28);
    if (size % pageSize != 0 || (countHolds && size < pages * pageSize))
        return cutShort;
    return {};
}

// The tables each part keeps once the main file holds the inventory schema: those it must hold,
// and those an upgrade adds beside them.
struct PartTables {
    QStringList required;
    QStringList optional;
    bool keeps(const QString& table) const {
        return required.contains(table, Qt::CaseInsensitive) || optional.contains(table, Qt::CaseInsensitive);
    }
};

PartTables keptTables(const QString& part) {
    if (part == kPasswordPart)
        return {{QStringLiteral("tbPasswordMain")}, {QStringLiteral("tbSignOnFailure"), QStringLiteral("tbSignOnSalt")}};
    return {};
}

[[noreturn]] void refuseForeign(const QString& mainPath, const QString& reason) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The file %1 is not an inventory database: %2.").arg(shown(mainPath), reason));
}

[[noreturn]] void refuseDamagedMain(const QString& mainPath, const QString& reason) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The database file %1 is damaged (%2): %3.")
                         .arg(shown(mainPath), reason, restoring(mainPath, QStringLiteral("restore it from a backup"))),
                     inv::ErrorKind::Damaged);
}

const QString kRestorePart = QStringLiteral("restore that file from a backup");

// The administrator restores the part named, not the main file: that would lose its entries.
QString damagedPartMessage(const QString& mainPath, const QString& partPath, const QString& reason,
                           const QString& step = kRestorePart) {
    return QStringLiteral("The file %1 of the database %2 is damaged (%3): %4.")
        .arg(shown(partPath), shown(mainPath), reason, step);
}

[[noreturn]] void refuseDamagedPart(const QString& mainPath, const QString& partPath, const QString& reason) {
    throw inv::Error(-1, kSource, damagedPartMessage(mainPath, partPath, reason, restoring(partPath, kRestorePart)),
                     inv::ErrorKind::Damaged);
}

[[noreturn]] void refuseMissingPart(const QString& mainPath, const QString& partPath) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The file %1 of the database %2 is missing: %3.")
                         .arg(shown(partPath), shown(mainPath), restoring(partPath, kRestorePart)),
                     inv::ErrorKind::Damaged);
}

// A log of the main file left there would be worked into a main file put back: it goes first.
[[noreturn]] void refuseLeftover(const QString& mainPath, const QString& partPath) {
    const QStringList logs = shownJournalsBeside(mainPath);
    const QString step =
        logs.contains(shown(partPath))
            ? QStringLiteral("move it away before a database is made here or %1 is put back from a backup")
                  .arg(shown(mainPath))
        : !logs.isEmpty() ? QStringLiteral("move it away, or move %2 away and put %1 back from a backup, before a "
                                           "database is made here")
                                .arg(shown(mainPath), listed(logs))
                          : QStringLiteral("move it away, or put %1 back from a backup, before a database is made here")
                                .arg(shown(mainPath));
    throw inv::Error(-1, kSource,
                     QStringLiteral("There is no database file %1, but the file %2 of a database by that name is "
                                    "there: %3.")
                         .arg(shown(mainPath), shown(partPath), step));
}

// Opened or made, a database's files are its own, never reached through a link.
[[noreturn]] void refuseLinkToNoFile(const QString& mainPath) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("There is no database file %1: that name is a link to %2, where no file is. A "
                                    "database is opened or made only at its own files, never through a link: remove "
                                    "the link, then make the database there (inventory-admin init %3), or give the "
                                    "path where the database is.")
                         .arg(shown(mainPath), shown(endOfLinks(mainPath)), inv::shellWord(shown(mainPath))));
}

// A name of the database taken by what is no file, or a file the user may not read. The main
// file and the parts hold the data, to be put back (the very file a link leads to, moved to its
// name over the link); a journal in the way is only moved.
[[noreturn]] void refuseUnusable(const QString& mainPath, const QString& path, const Finding& finding) {
    if (finding.verdict == Finding::Verdict::SecondName)
        refuseSecondNames(mainPath, {path});
    const QString subject = subjectOf(mainPath, path);
    if (finding.verdict == Finding::Verdict::Unreadable)
        // Another user's file is refused before, with the chown that gives it to the user.
        throw inv::Error(-1, kSource,
                         QStringLiteral("%1 cannot be read: give yourself the right to read and write it (chmod u+rw "
                                        "%2).")
                             .arg(subject, inv::shellWord(shown(path))));
    const bool journal = std::any_of(journalSuffixes().begin(), journalSuffixes().end(),
                                     [&](const QString& suffix) { return path.endsWith(suffix); });
    // A folder given for the database is a path mistaken, not a file lost.
    const QString mend =
        journal                         ? QStringLiteral("move it away")
        : !finding.linkedFile.isEmpty() ? movingInPlaceOfLink(path, finding.linkedFile)
        : finding.folder && path == mainPath
            ? QStringLiteral("give the path of the database's file itself, not of a folder, or move it away "
                             "if the database belongs there")
        : shownJournalsBeside(path).isEmpty()
            ? QStringLiteral("move it away and restore the file from a backup")
            : QStringLiteral("with nobody signed on, move it away, and %1 beside it too, then restore the file "
                             "from a backup")
                  .arg(listed(shownJournalsBeside(path)));
    throw inv::Error(-1, kSource, QStringLiteral("%1 is %2, not a file: %3.").arg(subject, finding.reason, mend));
}

// Whether the main file holds the inventory schema. One SQLite could not read is taken for the
// inventory database it is named as, and left to the opening.
bool mainHoldsSchema(const QString& mainPath) {
    const TableNames tables = readTableNames(mainPath);
    if (tables.outcome == TableNames::Outcome::Damaged)
        refuseDamagedMain(mainPath, kUnreadablePages);
    return tables.outcome != TableNames::Outcome::Read || tables.names.contains(kSchemaTable, Qt::CaseInsensitive);
}

void checkPart(const QString& mainPath, const QString& part, bool holdsSchema) {
    const QString path = attachedPath(mainPath, part);
    if (const Finding kind = lookAt(path); kind.verdict != Finding::Verdict::Sound)
        refuseUnusable(mainPath, path, kind);
    if (!QFileInfo::exists(path)) {
        if (holdsSchema)
            refuseMissingPart(mainPath, path);
        refuseForeign(mainPath, kNoSchema);
    }
    // Every part of a database in use has its header (its journal mode is written there).
    const Finding header = readHeader(path);
    if (header.verdict == Finding::Verdict::NotAFile || header.verdict == Finding::Verdict::Unreadable)
        refuseUnusable(mainPath, path, header);
    if (header.verdict != Finding::Verdict::Sound)
        refuseDamagedPart(mainPath, path, header.reason);
    const TableNames tables = readTableNames(path);
    if (tables.outcome == TableNames::Outcome::Damaged)
        refuseDamagedPart(mainPath, path, kUnreadablePages);
    if (tables.outcome == TableNames::Outcome::Unread)
        return;
    const PartTables kept = keptTables(part);
    for (const QString& table : tables.names)
        if (!kept.keeps(table))
            refuseDamagedPart(mainPath, path,
                              QStringLiteral("it is another program's SQLite database, with the table %1").arg(table));
    if (holdsSchema) {
        for (const QString& table : kept.required)
            if (!tables.names.contains(table, Qt::CaseInsensitive))
                refuseDamagedPart(mainPath, path, QStringLiteral("it lacks the table %1").arg(table));
    } else if (!tables.names.isEmpty()) {
        // The parts of an inventory database beside a main file that is not one (a new
        // database's parts hold nothing yet).
        refuseForeign(mainPath, kNoSchema);
    }
}

}  // namespace

QStringList partTables(const QString& part) {
    const PartTables kept = keptTables(part);
    return kept.required + kept.optional;
}

const QStringList& partNames() {
    static const QStringList names{kPasswordPart, QStringLiteral("FixedAsset")};
    return names;
}

QString attachedPath(const QString& mainPath, const QString& part) {
    if (mainPath == QLatin1String(":memory:"))
        return mainPath;
    const QFileInfo info(mainPath);
    return info.dir().filePath(info.completeBaseName() + '.' + part + ".db");
}

namespace {

QStringList mainAndParts(const QString& mainPath) {
    QStringList files{mainPath};
    for (const QString& part : partNames())
        files << attachedPath(mainPath, part);
    return files;
}

}  // namespace

QString damagedPagesOfPart(const QString& mainPath, const QString& part) {
    return damagedPartMessage(mainPath, attachedPath(mainPath, part), kUnreadablePages);
}

void checkDatabaseFiles(const QString& mainPath) {
    const QStringList files = mainAndParts(mainPath);
    QStringList journals;
    for (const QString& file : files)
        for (const QString& suffix : journalSuffixes())
            journals << file + suffix;
    if (!QFileInfo::exists(mainPath)) {
        // A link that leads nowhere would have the main file made where it leads, away from its
        // parts beside the link.
        if (QFileInfo(mainPath).isSymLink())
            refuseLinkToNoFile(mainPath);
        // Whatever stands there, even a journal that holds the last changes of a main file lost,
        // or a link.
        for (const QString& left : files.mid(1) + journals)
            if (QFileInfo::exists(left) || QFileInfo(left).isSymLink())
                refuseLeftover(mainPath, left);
        return;
    }
    refuseFilesNotOwn(mainPath, databaseFiles(mainPath));
    const Finding main = readHeader(mainPath);
    if (main.verdict == Finding::Verdict::Foreign)
        refuseForeign(mainPath, main.reason);
    if (main.verdict == Finding::Verdict::Damaged)
        refuseDamagedMain(mainPath, main.reason);
    if (main.verdict != Finding::Verdict::Sound)
        refuseUnusable(mainPath, mainPath, main);
    // Before SQLite opens any of them.
    for (const QString& journal : journals)
        if (const Finding kind = lookAt(journal); kind.verdict != Finding::Verdict::Sound)
            refuseUnusable(mainPath, journal, kind);
    const bool holdsSchema = mainHoldsSchema(mainPath);
    for (const QString& part : partNames())
        checkPart(mainPath, part, holdsSchema);
    for (const QString& file : files)
        fileReady(file);
}

void refuseNoFileAtAName(const QString& mainPath, bool beingMade) {
    for (const QString& path : databaseFiles(mainPath)) {
        const Finding kind = lookAt(path);
        if (kind.verdict == Finding::Verdict::Sound)
            continue;
        if (beingMade)
            throw inv::Error(-1, kSource,
                             QStringLiteral("The database %1 was not made: the name %2 of its files was taken by %3 "
                                            "while it was being made. Nothing was made.")
                                 .arg(shown(mainPath), shown(path),
                                      QFileInfo(path).isSymLink()
                                          ? QStringLiteral("a link to %1").arg(shown(QFileInfo(path).symLinkTarget()))
                                          : kind.reason));
        refuseUnusable(mainPath, path, kind);
    }
}

void refuseReplacedWhileMade(const QString& mainPath, const QString& file) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The database %1 was not made: its file %2 was moved or replaced while it was "
                                    "being made. Nothing was made.")
                         .arg(shown(mainPath), shown(file)));
}

namespace {

QStringList withJournals(const QStringList& files) {
    QStringList all;
    for (const QString& file : files)
        for (const QString& suffix : QStringList{QString()} + journalSuffixes())
            all << file + suffix;
    return all;
}

}  // namespace

void removeDatabaseFiles(const QStringList& files) {
    // A link, or what is no file, that took a name since is not the program's: left for the
    // message to name.
    for (const QString& file : withJournals(files))
        if (lookAt(file).verdict == Finding::Verdict::Sound)
            QFile::remove(file);
}

namespace {

std::function<void(const QString&)>& beforeMaking() {
    static std::function<void(const QString&)> hook;
    return hook;
}

std::function<void(MakingStep, const QString&)>& atMakingStep() {
    static std::function<void(MakingStep, const QString&)> hook;
    return hook;
}

}  // namespace

void setAtMakingStep(std::function<void(MakingStep step, const QString& file)> hook) {
    atMakingStep() = std::move(hook);
}

void reachedMakingStep(MakingStep step, const QString& file) {
    if (atMakingStep())
        atMakingStep()(step, file);
}

void setBeforeMakingDatabaseFiles(std::function<void(const QString& mainPath)> hook) {
    beforeMaking() = std::move(hook);
}

void setBeforeSqliteOpens(std::function<void(const QString& file)> hook) {
    beforeSqliteOpens() = std::move(hook);
}

QStringList makeNewDatabaseFiles(const QString& mainPath) {
    if (beforeMaking())
        beforeMaking()(mainPath);
    const int folder = ::open(QFile::encodeName(QFileInfo(mainPath).absolutePath()).constData(),
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {};
    QStringList made;
    int error = 0;
    for (const QString& file : mainAndParts(mainPath)) {
        // O_EXCL refuses any name that stands, a link that leads nowhere included.
        const int handle = ::openat(folder, QFile::encodeName(QFileInfo(file).fileName()).constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (handle < 0) {
            error = errno;
            break;
        }
        ::close(handle);
        made << file;
        fileReady(file);
    }
    if (error != 0)
        for (const QString& file : made)
            ::unlinkat(folder, QFile::encodeName(QFileInfo(file).fileName()).constData(), 0);
    ::close(folder);
    if (error == EEXIST)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The database %1 was not made: a name of its files was taken while it was "
                                        "being made. Nothing was made.")
                             .arg(shown(mainPath)));
    if (error != 0)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The database %1 cannot be made: %2. Nothing was made.")
                             .arg(shown(mainPath), QString::fromLocal8Bit(std::strerror(error))),
                         inv::ErrorKind::Connection);
    return made;
}

QString openingName(const QString& path) {
    if (path == QLatin1String(":memory:"))
        return path;
    // The path as given (relative to the working folder), every byte but the folder separators
    // written out, so that none reads as a part of the URI.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + '/' + path;
    return QStringLiteral("file:%1?mode=rw")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(QFile::encodeName(absolute), "/")));
}

void refuseMissingOrAnother(const QString& mainPath, const std::optional<FileIdentity>& opened) {
    struct stat there {};
    if (::lstat(QFile::encodeName(mainPath).constData(), &there) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return;  // the check names what else keeps it from being read
        throw inv::Error(-1, kSource,
                         opened ? QStringLiteral("There is no inventory database at %1 any more: its file was moved or "
                                                 "deleted since it was opened. Put it back, or sign on again.")
                                      .arg(shown(mainPath))
                                : QStringLiteral("There is no inventory database at %1.").arg(shown(mainPath)));
    }
    // What is no file there is named by the check.
    if (opened && S_ISREG(there.st_mode) && !(identityOf(there) == *opened))
        refuseAnotherFile(mainPath);
}

FileIdentity identityOf(const struct stat& file) { return {quint64(file.st_dev), quint64(file.st_ino)}; }

void refuseAnotherFile(const QString& path) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The database file %1 is not the one that was opened before: it was moved or "
                                    "replaced since. Sign on again.")
                         .arg(shown(path)),
                     inv::ErrorKind::Connection);
}

void refuseAnotherThan(const QString& path, const FileIdentity& first) {
    struct stat there {};
    // A file missing is named by the check of the files.
    if (::lstat(QFile::encodeName(path).constData(), &there) == 0 &&
        !(identityOf(there) == first))
        refuseAnotherFile(path);
}

QStringList databaseFiles(const QString& mainPath) {
    return withJournals(mainAndParts(mainPath));
}

}  // namespace db::sqlite
