#include "platform/db/SqliteLocks.h"

#include "platform/core/ErrorLog.h"

#include <QString>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace db::sqlite {

namespace {

using SystemFcntl = int (*)(int, int, ...);
using SystemClose = int (*)(int);
SystemFcntl systemFcntl = nullptr;
SystemClose systemClose = nullptr;

// SQLite keeps one account of the locks of each file for all its connections in the process, and
// takes them through whichever connection's descriptor asks: right for record locks, which belong
// to the process. An open-file-description lock belongs to one open file, so each file's locks are
// all taken on one open file of the process's own (a duplicate of the first descriptor of it that
// locked), kept while any of SQLite's descriptors that locked it is open. It keeps the file too, so
// that its (device, inode) is not given to another file meanwhile.
struct OwnOpenFile {
    int descriptor;
    std::set<int> lockedThrough;  // SQLite's descriptors of the file that locked
};

using FileKey = std::pair<dev_t, ino_t>;

// What the process holds: never destroyed, for a connection may close as the process ends.
struct Held {
    std::mutex guard;
    std::map<FileKey, OwnOpenFile> ownOpenFiles;
    std::map<int, FileKey> fileOfDescriptor;
};

Held& held() {
    static auto* kept = new Held;
    return *kept;
}

std::atomic<bool> recordLocksOnly{false};

// The open file of the process's own on which SQLite's descriptor takes its locks; -1 when it
// cannot be had (the lock is then taken on the descriptor itself).
int ownOpenFileFor(int descriptor) {
    Held& files = held();
    const std::lock_guard lock(files.guard);
    if (const auto known = files.fileOfDescriptor.find(descriptor); known != files.fileOfDescriptor.end())
        return files.ownOpenFiles.at(known->second).descriptor;
    struct stat file {};
    if (::fstat(descriptor, &file) != 0)
        return -1;
    const FileKey key{file.st_dev, file.st_ino};
    auto own = files.ownOpenFiles.find(key);
    if (own == files.ownOpenFiles.end()) {
        const int duplicate = systemFcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (duplicate < 0)
            return -1;
        own = files.ownOpenFiles.emplace(key, OwnOpenFile{duplicate, {}}).first;
    }
    own->second.lockedThrough.insert(descriptor);
    files.fileOfDescriptor.emplace(descriptor, key);
    return own->second.descriptor;
}

void sayRecordLocksOnly() {
    const QString why = QStringLiteral(
        "This system refuses open-file-description locks: SQLite's own locks are taken instead, and closing "
        "any descriptor of a database's file in this program drops them.");
    std::fprintf(stderr, "inventory: %s\n", why.toLocal8Bit().constData());
    inv::logFailure(QStringLiteral("SQLite's locks"), why);
}

int openFileCommand(int command) {
    switch (command) {
    case F_SETLK:
        return F_OFD_SETLK;
    case F_SETLKW:
        return F_OFD_SETLKW;
    default:
        return F_OFD_GETLK;
    }
}

int lockingFcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if ((command != F_SETLK && command != F_SETLKW && command != F_GETLK) || recordLocksOnly)
        return systemFcntl(descriptor, command, argument);
    const int own = ownOpenFileFor(descriptor);
    if (own < 0)
        return systemFcntl(descriptor, command, argument);
    auto* lock = static_cast<struct flock*>(argument);
    lock->l_pid = 0;  // as an open-file-description lock asks
    const int result = systemFcntl(own, openFileCommand(command), lock);
    if (result == 0 || errno != EINVAL)
        return result;
    // Only a kernel without such locks refuses SQLite's ranges.
    if (!recordLocksOnly.exchange(true))
        sayRecordLocksOnly();
    return systemFcntl(descriptor, command, argument);
}

int closingOwnOpenFile(int descriptor) {
    {
        Held& files = held();
        const std::lock_guard lock(files.guard);
        if (const auto known = files.fileOfDescriptor.find(descriptor); known != files.fileOfDescriptor.end()) {
            const auto own = files.ownOpenFiles.find(known->second);
            own->second.lockedThrough.erase(descriptor);
            if (own->second.lockedThrough.empty()) {
                systemClose(own->second.descriptor);
                files.ownOpenFiles.erase(own);
            }
            files.fileOfDescriptor.erase(known);
        }
    }
    return systemClose(descriptor);
}

}  // namespace

void lockOnOwnOpenFiles() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        // Every file layer of SQLite's unix family shares these system calls.
        sqlite3_vfs* files = sqlite3_vfs_find("unix");
        systemFcntl = reinterpret_cast<SystemFcntl>(files->xGetSystemCall(files, "fcntl"));
        systemClose = reinterpret_cast<SystemClose>(files->xGetSystemCall(files, "close"));
        files->xSetSystemCall(files, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(lockingFcntl));
        files->xSetSystemCall(files, "close", reinterpret_cast<sqlite3_syscall_ptr>(closingOwnOpenFile));
    });
}

}  // namespace db::sqlite
