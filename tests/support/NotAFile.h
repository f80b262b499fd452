#pragma once

#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace test_support {

// A name of an SQLite database (a file or a journal beside it) taken by what is no file (a link to
// a file elsewhere included), by a second name of a file elsewhere (a hard link), or by a file that
// may not be read, while it lives; then what stood there is put back (a file with its contents and
// mode, or nothing). A named pipe is opened for
// writing now and then, so that a program that waits at opening it (to read) goes on and the test
// does not hang.
class NotAFile {
public:
    enum class Kind { Folder, NamedPipe, Device, LinkToFolder, LinkToDevice, LinkToFile, SecondName, Unreadable };

    NotAFile(const QString& path, Kind kind);
    ~NotAFile();
    NotAFile(const NotAFile&) = delete;
    NotAFile& operator=(const NotAFile&) = delete;

    // Whether it stands and binds: making a device needs the right to, and root reads any file.
    bool binds() const { return binds_; }
    // Whether the file a link leads to (linkedFileOf) holds what it held, with its mode and owner:
    // nothing was written there, nor was it opened up or given away.
    bool targetKept() const;
    // Gives the file a link or a second name leads to that mode, kept from then on.
    void setTargetMode(mode_t mode);

private:
    QString path_;
    Kind kind_;
    std::optional<QByteArray> sound_;
    QFileDevice::Permissions mode_;
    QTemporaryDir elsewhere_;  // where a link to a folder leads
    QByteArray targetContents_;  // what the file a link leads to holds, a copy of what stood here
    struct stat target_ {};  // its mode and owner as made
    bool binds_ = true;
    std::atomic<bool> done_{false};
    std::thread releaser_;
};

// Where a link to a file, or a second name of a file, standing at a name of a database, leads: to a
// copy of what stood there (some bytes where nothing stood), in a folder beside the database's. The
// file any user may read; run as root, another user's.
QString linkedFileOf(const QString& path);

// One name of a database taken one way, and the whole message that refuses it.
struct NotAFileCase {
    QString path;
    NotAFile::Kind kind;
    const char* kindName;
    QString refusal;
};

// The main file and each part of the database at mainPath taken every way, and the journals of
// each taken by a named pipe, a device and a link to a file.
std::vector<NotAFileCase> notAFileCases(const QString& mainPath);

}  // namespace test_support
