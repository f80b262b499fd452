// Signs a workstation on to an SQLite database again and again, each time putting another file at
// the main file's name at a later step of the opening (just before SQLite's n-th opening or look at
// a file by its name, or the program's own look-up, as it checks the files before each statement),
// as another program may; each opening is either made or refused. The tests run it under valgrind,
// so that what a refused opening leaves behind is checked too:
//   opening_refused_midway FOLDER
// makes the database in FOLDER and prints "refused R, opened O" once an opening went through
// with nothing put in its way.
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <array>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QString mainFile, moved, another;
int callsLeft = -1;  // until the file is put in place; -1: nothing to put

// The file system calls counted, each passed on to the call it stands in for.
struct Counted {
    const char* name;
    sqlite3_syscall_ptr system = nullptr;
};
std::array<Counted, 2> counted{{{"open"}, {"stat"}}};

void countCall() {
    if (callsLeft > 0 && --callsLeft == 0) {
        QFile::rename(mainFile, moved);
        QFile::rename(another, mainFile);
    }
}

template <std::size_t index, typename... Args>
int countedCall(Args... args) {
    countCall();
    return reinterpret_cast<int (*)(Args...)>(counted[index].system)(args...);
}

template <std::size_t index, typename... Args>
void countInPlaceOf(int (*)(Args...)) {
    sqlite3_vfs* files = sqlite3_vfs_find("unix");
    counted[index].system = files->xGetSystemCall(files, counted[index].name);
    files->xSetSystemCall(files, counted[index].name, reinterpret_cast<sqlite3_syscall_ptr>(&countedCall<index, Args...>));
}

void countCalls() {
    countInPlaceOf<0>(static_cast<int (*)(const char*, int, int)>(nullptr));
    countInPlaceOf<1>(static_cast<int (*)(const char*, struct stat*)>(nullptr));
}

// The program's own look-ups of a file by its name, counted too, each passed on to the C library's
// (SQLite's own are stat64 and lstat64, counted through its table of calls).
template <const char* name>
int countedLookUp(const char* path, struct stat* found) {
    static const auto system = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, name));
    countCall();
    return system(path, found);
}

constexpr char kStat[] = "stat";
constexpr char kLstat[] = "lstat";

// The database's own main file back at its name, the other one beside it.
void putBack() {
    if (QFile::exists(moved)) {
        QFile::rename(mainFile, another);
        QFile::rename(moved, mainFile);
    }
}

}  // namespace

extern "C" int stat(const char* path, struct stat* found) noexcept { return countedLookUp<kStat>(path, found); }
extern "C" int lstat(const char* path, struct stat* found) noexcept { return countedLookUp<kLstat>(path, found); }

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QDir folder(application.arguments().value(1));
    mainFile = folder.filePath(QStringLiteral("inventory.db"));
    moved = folder.filePath(QStringLiteral("moved.db"));
    another = folder.filePath(QStringLiteral("another.db"));
    {
        db::Connection made(db::ConnectionSettings::sqlite(mainFile), db::Connection::Making::WhereMissing);
        database::Schema::create(made);
    }
    if (!QFile::copy(mainFile, another))
        return 1;
    countCalls();
    const db::ConnectionSettings settings = db::ConnectionSettings::sqlite(mainFile);
    int refused = 0, opened = 0;
    for (int call = 1;; ++call) {
        callsLeft = call;
        try {
            db::Connection workstation(settings);
            workstation.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvCategory"));
            ++opened;
        } catch (const inv::Error&) {
            ++refused;
        }
        const bool putInTheWay = callsLeft == 0;
        callsLeft = -1;
        putBack();
        if (!putInTheWay)
            break;
    }
    out << "refused " << refused << ", opened " << opened << '\n';
    return 0;
}
