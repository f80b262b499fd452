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

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

}  // namespace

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
        releaser_ = std::thread([this] {
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (const int writer = ::open(encoded(path_).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close(writer);
            }
        });
        break;
    case Kind::Device:
        binds_ = ::mknod(encoded(path_).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // the null device
        break;
    case Kind::LinkToFolder:
        EXPECT_TRUE(QFile::link(elsewhere_.path(), path_));
        break;
    case Kind::LinkToDevice:
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), path_));
        break;
    case Kind::LinkToFile: {
        targetContents_ = sound_.value_or(QByteArray());
        EXPECT_TRUE(QDir().mkpath(QFileInfo(linkedFileOf(path_)).absolutePath()));
        QFile target(linkedFileOf(path_));
        EXPECT_TRUE(target.open(QIODevice::WriteOnly) && target.write(targetContents_) == targetContents_.size());
        target.close();
        EXPECT_TRUE(QFile::link(target.fileName(), path_));
        break;
    }
    case Kind::Unreadable:
        EXPECT_TRUE(QFile::setPermissions(path_, QFileDevice::WriteOwner));
        binds_ = !QFile(path_).open(QIODevice::ReadOnly);
        break;
    }
}

bool NotAFile::targetKept() const {
    if (kind_ != Kind::LinkToFile)
        return true;
    QFile target(linkedFileOf(path_));
    return target.open(QIODevice::ReadOnly) && target.readAll() == targetContents_;
}

NotAFile::~NotAFile() {
    if (kind_ == Kind::LinkToFile)
        QFile::remove(linkedFileOf(path_));
    done_ = true;
    if (releaser_.joinable())
        releaser_.join();
    if (QFileInfo(path_).isDir() && !QFileInfo(path_).isSymLink())
        QDir().rmdir(path_);
    else if (!sound_ || !QFileInfo(path_).isFile() || QFileInfo(path_).isSymLink())
        QFile::remove(path_);
    if (!sound_)
        return;
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path_.toStdString();
    EXPECT_EQ(file.write(*sound_), sound_->size());
    file.close();
    EXPECT_TRUE(file.setPermissions(mode_));
}

QString linkedFileOf(const QString& path) {
    const QFileInfo file(path);
    return QDir::cleanPath(file.absolutePath() + QStringLiteral("/../elsewhere/") + file.fileName());
}

namespace {

// What the refusal says stands at path: a link to a file is told with where it leads.
QString whatStands(NotAFile::Kind kind, const char* what, const QString& path) {
    return QLatin1String(what) + (kind == NotAFile::Kind::LinkToFile ? linkedFileOf(path) : QString());
}

}  // namespace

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
        for (const auto& k : kinds)
            cases.push_back(
                {file, k.kind, k.name,
                 *k.what ? QStringLiteral("%1 is %2, not a file: %3.")
                               .arg(subject, whatStands(k.kind, k.what, file),
                                    k.kind == Kind::LinkToFile
                                        ? QStringLiteral("move %1 to %2, in place of the link").arg(linkedFileOf(file), file)
                                    : file == mainPath && (k.kind == Kind::Folder || k.kind == Kind::LinkToFolder)
                                        ? QStringLiteral("give the path of the database's file itself, not of a "
                                                         "folder, or move it away if the database belongs there")
                                        : QStringLiteral("move it away and restore the file from a backup"))
                         : QStringLiteral("%1 cannot be read: ask whoever looks after this workstation for the right "
                                          "to read and write it.")
                               .arg(subject)});
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            for (const auto& k : kinds)
                if (k.kind == Kind::NamedPipe || k.kind == Kind::Device || k.kind == Kind::LinkToFile) {
                    const QString journal = file + QLatin1String(suffix);
                    cases.push_back({journal, k.kind, k.name,
                                     QStringLiteral("The file %1 of the database %2 is %3, not a file: move it away.")
                                         .arg(journal, mainPath, whatStands(k.kind, k.what, journal))});
                }
    }
    return cases;
}

}  // namespace test_support
