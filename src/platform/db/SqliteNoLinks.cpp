#include "platform/db/SqliteNoLinks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

// The system's own file layer, which this one wraps.
sqlite3_vfs* systemFiles = nullptr;

// SQLite's file layer resolves every link in a path, the file's own name included, and then opens
// the file where that link led. Here only the folder is resolved, and the name is kept as given:
// the file layer opens every name without following a link, so a link standing there is refused.
int pathKeepingTheName(sqlite3_vfs*, const char* name, int size, char* out) {
    const char* slash = std::strrchr(name, '/');
    const char* fileName = slash ? slash + 1 : name;
    if (*fileName == '\0' || std::strcmp(fileName, ".") == 0 || std::strcmp(fileName, "..") == 0)
        return systemFiles->xFullPathname(systemFiles, name, size, out);
    const std::string folder = !slash ? std::string(".") : slash == name ? std::string("/") : std::string(name, slash);
    std::size_t used = 0;
    if (folder != "/") {
        const int code = systemFiles->xFullPathname(systemFiles, folder.c_str(), size, out);
        if (code != SQLITE_OK && code != SQLITE_OK_SYMLINK)
            return code;
        used = std::strlen(out);
    }
    const std::size_t length = std::strlen(fileName);
    if (used + 1 + length + 1 > std::size_t(size))
        return SQLITE_CANTOPEN;
    out[used] = '/';
    std::memcpy(out + used + 1, fileName, length + 1);
    return SQLITE_OK;
}

using SystemOpen = int (*)(const char*, int, int);
SystemOpen systemOpen = nullptr;

// SQLite opens a journal it looks into for reading, and would wait there on a named pipe put at
// its name after the check: every file is opened without waiting, and a named pipe refused. So is a
// file with a second name elsewhere (a hard link): SQLite would write into that other file, and,
// run as root, give it to the database's owner.
int openingNoPipe(const char* path, int flags, int mode) {
    const int handle = systemOpen(path, flags | O_NONBLOCK, mode);
    if (handle < 0)
        return handle;
    struct stat opened {};
    const bool known = ::fstat(handle, &opened) == 0;
    if (known && S_ISREG(opened.st_mode) && opened.st_nlink > 1) {
        ::close(handle);
        errno = EMLINK;
        return -1;
    }
    if ((flags & O_NONBLOCK) != 0)
        return handle;
    if (known && S_ISFIFO(opened.st_mode)) {
        ::close(handle);
        errno = ENXIO;
        return -1;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

}  // namespace

void openNoFileThroughALink() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        systemFiles = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs files = *systemFiles;
        files.zName = "inventory";
        files.pNext = nullptr;
        files.xFullPathname = pathKeepingTheName;
        systemOpen = reinterpret_cast<SystemOpen>(systemFiles->xGetSystemCall(systemFiles, "open"));
        systemFiles->xSetSystemCall(systemFiles, "open", reinterpret_cast<sqlite3_syscall_ptr>(openingNoPipe));
        sqlite3_vfs_register(&files, 1);
    });
}

}  // namespace db::sqlite
