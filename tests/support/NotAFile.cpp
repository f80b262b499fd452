/*
 * Lets a test occupy a database file name with something that is not a plain file, and undo it
 * afterwards. The constructor saves whatever file stood at the path (its bytes and permissions)
 * and puts the chosen kind in its place. The destructor removes what was put there and writes the
 * saved file back. For links and second names, the constructor also creates a file next to the
 * database's folder and records its contents, mode and owner, so that targetKept can later tell
 * whether the program touched it. notAFileCases pairs each name and kind with the full refusal
 * message the program is expected to give.
 */
#include "support/NotAFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace test_support {

namespace {

// POSIX calls take the path in the file system's encoding, not as a QString.
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Who owns the file outside the database, where the test may give it away: a change of owner
// (SQLite, run as root, gives a journal it opens to the database's owner) shows.
constexpr uid_t kOutsideOwner = 65534;

}  // namespace

// Every kind except Unreadable first removes the existing file so the new object can take the
// name; Unreadable keeps the file and only takes away the right to read it.
NotAFile::NotAFile(const QString& path, Kind kind) : path_(path), kind_(kind) {
    if (QFileInfo::exists(path_)) {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path_.toStdString();
        sound_ = file.readAll();
        mode_ = file.permissions();
        file.close();
        if (kind != Kind::Unreadable)
            EXPECT_TRUE(QFile::remove(path_)) << path_.toStdString();
    }
    switch (kind) {
    case Kind::Folder:
        EXPECT_TRUE(QDir().mkdir(path_));
        break;
    case Kind::NamedPipe:
        EXPECT_EQ(::mkfifo(encoded(path_).constData(), 0600), 0) << path_.toStdString();
        // A non-blocking open for writing only succeeds once a reader has the pipe open, so this
        // loop releases a reader stuck in a blocking open within about 100 ms; otherwise it just
        // tries again.
        releaser_ = std::thread([this] {
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (const int writer = ::open(encoded(path_).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close(writer);
            }
        });
        break;
    case Kind::Device:
        // Creating a device node needs privilege, so a failure here is not a test failure; it only
        // clears binds_ so the test can tell the case did not apply.
        binds_ = ::mknod(encoded(path_).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // the null device
        break;
    case Kind::LinkToFolder:
        EXPECT_TRUE(QFile::link(elsewhere_.path(), path_));
        break;
    case Kind::LinkToDevice:
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), path_));
        break;
    case Kind::LinkToFile:
    case Kind::SecondName: {
        // The target holds a copy of the file that stood here, or a fixed line if nothing stood
        // there.
        targetContents_ = sound_.value_or(QByteArrayLiteral("a file outside the database\n"));
        const QByteArray target = encoded(linkedFileOf(path_));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(linkedFileOf(path_)).absolutePath()));
        QFile made(linkedFileOf(path_));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly) && made.write(targetContents_) == targetContents_.size());
        made.close();
        // The mode, and the owner when running as root, are fixed before the stat, so the recorded
        // values are exactly what targetKept compares against.
        EXPECT_EQ(::chmod(target.constData(), 0644), 0);
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(target.constData(), kOutsideOwner, kOutsideOwner), 0);
        EXPECT_EQ(::stat(target.constData(), &target_), 0);
        // LinkToFile makes a symbolic link to the target, while SecondName makes a hard link, so
        // the same file is reached through two names.
        if (kind == Kind::LinkToFile)
            EXPECT_TRUE(QFile::link(made.fileName(), path_));
        else
            EXPECT_EQ(::link(target.constData(), encoded(path_).constData()), 0) << path_.toStdString();
        break;
    }
    case Kind::Unreadable:
        EXPECT_TRUE(QFile::setPermissions(path_, QFileDevice::WriteOwner));
        // Root can open a file even without read permission, so binds_ is true only when the open
        // really fails.
        binds_ = !QFile(path_).open(QIODevice::ReadOnly);
        break;
    }
}

// Kinds without a target always count as kept; otherwise the mode, owner, group and contents must
// all match what the constructor or setTargetMode recorded.
bool NotAFile::targetKept() const {
    if (kind_ != Kind::LinkToFile && kind_ != Kind::SecondName)
        return true;
    struct stat now {};
    QFile target(linkedFileOf(path_));
    return ::stat(encoded(linkedFileOf(path_)).constData(), &now) == 0 && now.st_mode == target_.st_mode &&
           now.st_uid == target_.st_uid && now.st_gid == target_.st_gid && target.open(QIODevice::ReadOnly) &&
           target.readAll() == targetContents_;
}

// The stat is taken again so that targetKept compares against the new mode, not the one set at
// construction.
void NotAFile::setTargetMode(mode_t mode) {
    if (kind_ != Kind::LinkToFile && kind_ != Kind::SecondName)
        return;
    const QByteArray target = encoded(linkedFileOf(path_));
    EXPECT_EQ(::chmod(target.constData(), mode), 0);
    EXPECT_EQ(::stat(target.constData(), &target_), 0);
}

// done_ is set before join so the releaser leaves its loop within one sleep. A real folder is
// removed with rmdir, while a link to a folder is removed as a file. A plain file that was saved,
// such as an Unreadable one, is kept in place and truncated rather than removed; it stays writable
// for the owner, so the rewrite works before the mode is put back.
NotAFile::~NotAFile() {
    if (kind_ == Kind::LinkToFile || kind_ == Kind::SecondName)
        QFile::remove(linkedFileOf(path_));
    done_ = true;
    if (releaser_.joinable())
        releaser_.join();
    if (QFileInfo(path_).isDir() && !QFileInfo(path_).isSymLink())
        QDir().rmdir(path_);
    else if (!sound_ || !QFileInfo(path_).isFile() || QFileInfo(path_).isSymLink() || kind_ == Kind::SecondName)
        QFile::remove(path_);
    if (!sound_)
        return;
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path_.toStdString();
    EXPECT_EQ(file.write(*sound_), sound_->size());
    file.close();
    EXPECT_TRUE(file.setPermissions(mode_));
}

// The target sits in a sibling folder named elsewhere; for example, /tmp/t/inv.db leads to
// /tmp/elsewhere/inv.db once cleanPath folds away the "..".
QString linkedFileOf(const QString& path) {
    const QFileInfo file(path);
    return QDir::cleanPath(file.absolutePath() + QStringLiteral("/../elsewhere/") + file.fileName());
}

namespace {

// What the refusal says stands at path: a link to a file is told with where it leads.
QString whatStands(NotAFile::Kind kind, const char* what, const QString& path) {
    // Only a link to a file names where it leads, for example "a link to /tmp/elsewhere/inv.db";
    // every other kind uses its phrase unchanged.
    return QLatin1String(what) + (kind == NotAFile::Kind::LinkToFile ? linkedFileOf(path) : QString());
}

// A second name is given a file of its own by a copy put in its place: nothing is lost, and the
// file elsewhere keeps its name.
QString secondNameRefusal(const QString& subject, const QString& path) {
    return QStringLiteral("%1 has a second name elsewhere (a hard link): the program changes only the database's own "
                          "files, and a change to it would change that other file too. With nobody signed on, give it "
                          "a file of its own: cp -p '%2' '%2.own' && mv '%2.own' '%2'.")
        .arg(subject, path);
}

}  // namespace

// The main file and its two parts each get all 8 kinds, giving 24 cases; their 9 journals each get
// 4 kinds, giving 36 more, so there are 60 cases in all.
std::vector<NotAFileCase> notAFileCases(const QString& mainPath) {
    using Kind = NotAFile::Kind;
    const struct {
        Kind kind;
        const char* name;
        const char* what;  // "" for a file that may not be read
    } kinds[] = {
        {Kind::Folder, "folder", "a folder"},
        {Kind::NamedPipe, "named pipe", "a named pipe"},
        {Kind::Device, "device", "a device"},
        {Kind::LinkToFolder, "link to a folder", "a link to a folder"},
        {Kind::LinkToDevice, "link to a device", "a link to a device"},
        {Kind::LinkToFile, "link to a file", "a link to "},
        {Kind::SecondName, "second name", ""},
        {Kind::Unreadable, "unreadable", ""},
    };
    const QFileInfo main(mainPath);
    QStringList files{mainPath};
    for (const char* part : {"Password", "FixedAsset"})
        files << main.dir().filePath(QStringLiteral("%1.%2.db").arg(main.completeBaseName(), QLatin1String(part)));
    std::vector<NotAFileCase> cases;
    for (const QString& file : files) {
        const QString subject = file == mainPath ? QStringLiteral("The database file %1").arg(mainPath)
                                                 : QStringLiteral("The file %1 of the database %2").arg(file, mainPath);
        // SecondName is tested first, so its empty phrase reaches neither branch below; the
        // remaining empty phrase selects the unreadable message. A folder at the main path, or a
        // link to one, asks for the file's own path; a link to a file asks for its target to be
        // moved into place; every other case advises a backup.
        for (const auto& k : kinds)
            cases.push_back(
                {file, k.kind, k.name,
                 k.kind == Kind::SecondName ? secondNameRefusal(subject, file)
                 : *k.what ? QStringLiteral("%1 is %2, not a file: %3.")
                               .arg(subject, whatStands(k.kind, k.what, file),
                                    k.kind == Kind::LinkToFile
                                        ? QStringLiteral("move %1 to %2, in place of the link").arg(linkedFileOf(file), file)
                                    : file == mainPath && (k.kind == Kind::Folder || k.kind == Kind::LinkToFolder)
                                        ? QStringLiteral("give the path of the database's file itself, not of a "
                                                         "folder, or move it away if the database belongs there")
                                        : QStringLiteral("move it away and restore the file from a backup"))
                         : QStringLiteral("%1 cannot be read: give yourself the right to read and write it (chmod "
                                          "u+rw '%2').")
                               .arg(subject, file)});
        // Journals are only tried with the kinds that, unlike a folder, cannot be a file name the
        // program just sees and removes.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            for (const auto& k : kinds)
                if (k.kind == Kind::NamedPipe || k.kind == Kind::Device || k.kind == Kind::LinkToFile ||
                    k.kind == Kind::SecondName) {
                    const QString journal = file + QLatin1String(suffix);
                    const QString subject = QStringLiteral("The file %1 of the database %2").arg(journal, mainPath);
                    cases.push_back({journal, k.kind, k.name,
                                     k.kind == Kind::SecondName
                                         ? secondNameRefusal(subject, journal)
                                         : QStringLiteral("%1 is %2, not a file: move it away.")
                                               .arg(subject, whatStands(k.kind, k.what, journal))});
                }
    }
    return cases;
}

}  // namespace test_support
