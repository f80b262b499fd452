#pragma once

// A system that refuses open-file-description locks, for a test program: the system's fcntl as
// SQLite calls it is stood in for beneath the program's own lock layer (which takes the system's
// as it finds it at the first connection), and refuses every new such lock once told to, as a
// system that cannot take them on a file does; an unlock still goes through. Header-only.

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sqlite3.h>

namespace test_support {

namespace detail {

using Fcntl = int (*)(int, int, ...);

inline Fcntl& systemFcntl() {
    static Fcntl system = nullptr;
    return system;
}

inline bool& refusing() {
    static bool refusing = false;
    return refusing;
}

inline int refusingFcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    const bool openFileLock = command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK;
    if (refusing() && openFileLock && static_cast<struct flock*>(argument)->l_type != F_UNLCK) {
        errno = EINVAL;
        return -1;
    }
    return systemFcntl()(descriptor, command, argument);
}

}  // namespace detail

// Before the program's first connection.
inline void standInForTheSystemsFcntl() {
    sqlite3_vfs* files = sqlite3_vfs_find("unix");
    detail::systemFcntl() = reinterpret_cast<detail::Fcntl>(files->xGetSystemCall(files, "fcntl"));
    files->xSetSystemCall(files, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(detail::refusingFcntl));
}

// From now on the system refuses every new open-file-description lock.
inline void refuseOpenFileLocks() { detail::refusing() = true; }

}  // namespace test_support
