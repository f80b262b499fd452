#pragma once

// Every flush of the disk the process makes, SQLite's among them, counted: for the flushes a
// save made before what shows it. The flush calls are taken over here, so a benchmark includes
// this in its one source file.
#include <atomic>
#include <dlfcn.h>

namespace bench {

inline std::atomic<long> diskFlushes{0};

// The flushes of a side's timed runs.
struct Flushes {
    long made = 0;
    long runs = 0;
    double perRun() const { return runs ? double(made) / runs : 0.0; }

    // Runs work as one timed run, its flushes counted.
    template <typename Work>
    void count(Work&& work) {
        const long before = diskFlushes;
        work();
        made += diskFlushes - before;
        ++runs;
    }
};

namespace detail {

template <const char* name>
int countedFlush(int descriptor) {
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, name));
    ++diskFlushes;
    return system(descriptor);
}
inline constexpr char kFdatasync[] = "fdatasync";
inline constexpr char kFsync[] = "fsync";

}  // namespace detail

}  // namespace bench

extern "C" int fdatasync(int descriptor) { return bench::detail::countedFlush<bench::detail::kFdatasync>(descriptor); }
extern "C" int fsync(int descriptor) { return bench::detail::countedFlush<bench::detail::kFsync>(descriptor); }
