// A file system that keeps no Unix modes, for a program started with this library preloaded
// (LD_PRELOAD): with INVENTORY_TEST_CHMOD=refused every change of a file's mode fails as not
// permitted, as on a FAT disk mounted as desktops mount it; with =ignored it is taken and changes
// nothing, as some network shares do. Otherwise the system's own calls run.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

enum class Stand { System, Refused, Ignored };

Stand stand() {
    const char* asked = std::getenv("INVENTORY_TEST_CHMOD");
    if (!asked)
        return Stand::System;
    if (std::strcmp(asked, "refused") == 0)
        return Stand::Refused;
    return std::strcmp(asked, "ignored") == 0 ? Stand::Ignored : Stand::System;
}

// -1 with EPERM, 0, or -2 where the system's own call is to run.
int standIn() {
    switch (stand()) {
    case Stand::Refused:
        errno = EPERM;
        return -1;
    case Stand::Ignored:
        return 0;
    case Stand::System:
        break;
    }
    return -2;
}

template <typename Call>
Call systemCall(const char* name) {
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int chmod(const char* path, mode_t mode) {
    const int stood = standIn();
    return stood != -2 ? stood : systemCall<int (*)(const char*, mode_t)>("chmod")(path, mode);
}

extern "C" int fchmod(int descriptor, mode_t mode) {
    const int stood = standIn();
    return stood != -2 ? stood : systemCall<int (*)(int, mode_t)>("fchmod")(descriptor, mode);
}

extern "C" int fchmodat(int folder, const char* path, mode_t mode, int flags) {
    const int stood = standIn();
    return stood != -2 ? stood : systemCall<int (*)(int, const char*, mode_t, int)>("fchmodat")(folder, path, mode, flags);
}
