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
// all taken on one open file of the process's own, kept while any of SQLite's descriptors that
// locked it is open. It is opened for reading and writing where the file allows it, whatever the
// descriptor that locked first was opened for (a write lock needs an open file that may write).
// It keeps the file too, so that its (device, inode) is not given to another file meanwhile.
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
std::atomic<bool> riskTold{false};

// A new open file of the descriptor's file, for reading and writing; else a duplicate of the
// descriptor (a file the user may only read takes no write lock anyway).
int openOwnFile(int descriptor) {
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(descriptor);
    const int own = ::open(opened.constData(), O_RDWR | O_CLOEXEC);
    return own >= 0 ? own : systemFcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

enum class Own { Existing, MadeWhereMissing };

// The open file of the process's own on which SQLite's descriptor takes its locks; -1 when it
// cannot be had, or is not there and not to be made (the lock is then taken on the descriptor
// itself).
int ownOpenFileFor(int descriptor, Own wanted) {
    Held& files = held();
    const std::lock_guard lock(files.guard);
    if (const auto known = files.fileOfDescriptor.find(descriptor); known != files.fileOfDescriptor.end())
        return files.ownOpenFiles.at(known->second).descriptor;
    if (wanted == Own::Existing)
        return -1;
    struct stat file {};
    if (::fstat(descriptor, &file) != 0)
        return -1;
    const FileKey key{file.st_dev, file.st_ino};
    auto own = files.ownOpenFiles.find(key);
    if (own == files.ownOpenFiles.end()) {
        const int opened = openOwnFile(descriptor);
        if (opened < 0)
            return -1;
        own = files.ownOpenFiles.emplace(key, OwnOpenFile{opened, {}}).first;
    }
    own->second.lockedThrough.insert(descriptor);
    files.fileOfDescriptor.emplace(descriptor, key);
    return own->second.descriptor;
}

QString risk() {
    return QStringLiteral(
        "This system refuses the locks the program takes on a database's files: SQLite's own locks are taken "
        "instead, and any part of the program that opens and closes one of those files (a file dialog, a "
        "library) drops them. Saves can then be lost while another program (another workstation, the "
        "database tool, the sqlite3 shell) has the database open: work with it alone, and ask whoever looks "
        "after this workstation for a system that takes open-file-description locks.");
}

void sayRecordLocksOnly() {
    std::fprintf(stderr, "inventory: %s\n", risk().toLocal8Bit().constData());
    inv::logFailure(QStringLiteral("SQLite's locks"), risk());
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
    if (command != F_SETLK && command != F_SETLKW && command != F_GETLK)
        return systemFcntl(descriptor, command, argument);
    auto* lock = static_cast<struct flock*>(argument);
    const bool unlocking = command != F_GETLK && lock->l_type == F_UNLCK;
    if (recordLocksOnly) {
        // What was locked on the process's own open file before the system refused such locks is
        // let go there, or it would hold off the other processes until this one ends.
        if (const int own = unlocking ? ownOpenFileFor(descriptor, Own::Existing) : -1; own >= 0) {
            struct flock openFileLock = *lock;
            openFileLock.l_pid = 0;
            systemFcntl(own, F_OFD_SETLK, &openFileLock);
        }
        return systemFcntl(descriptor, command, argument);
    }
    const int own = ownOpenFileFor(descriptor, Own::MadeWhereMissing);
    if (own < 0)
        return systemFcntl(descriptor, command, argument);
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

QString locksAtRiskToTell() {
    if (!recordLocksOnly || riskTold.exchange(true))
        return {};
    return risk();
}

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
