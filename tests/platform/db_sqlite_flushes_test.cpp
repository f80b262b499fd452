#include "database/Schema.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

// Which files hold writes not yet on the disk: SQLite's writes seen through its system calls, and
// the flushes of the whole process (SQLite's own and the program's) through the C library's.
namespace {

// Every flush of the test program passes here, from whichever thread.
std::mutex watching;

QSet<QString>& unflushed() {
    static QSet<QString> files;
    return files;
}

QSet<QString> unflushedNow() {
    const std::lock_guard<std::mutex> lock(watching);
    return unflushed();
}

void forgetWrites() {
    const std::lock_guard<std::mutex> lock(watching);
    unflushed().clear();
}

QString pathOf(int descriptor) {
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
}

using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
Pwrite systemPwrite = nullptr;
Pwrite systemPwrite64 = nullptr;

template <Pwrite* system>
ssize_t watchedPwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    const ssize_t written = (*system)(descriptor, bytes, count, offset);
    // The shared-memory index is never needed from the disk.
    if (const QString path = pathOf(descriptor); written > 0 && !path.endsWith(QLatin1String("-shm"))) {
        const std::lock_guard<std::mutex> lock(watching);
        unflushed().insert(path);
    }
    return written;
}

template <const char* name>
int watchedFlush(int descriptor) {
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, name));
    const int result = system(descriptor);
    if (const QString path = pathOf(descriptor); result == 0) {
        const std::lock_guard<std::mutex> lock(watching);
        unflushed().remove(path);
    }
    return result;
}

std::string listed(const QSet<QString>& files) {
    return QStringList(files.values()).join(QStringLiteral(", ")).toStdString();
}

constexpr char kFdatasync[] = "fdatasync";
constexpr char kFsync[] = "fsync";

template <Pwrite* system>
void watch(sqlite3_vfs* files, const char* call) {
    *system = reinterpret_cast<Pwrite>(files->xGetSystemCall(files, call));
    if (*system)
        files->xSetSystemCall(files, call, reinterpret_cast<sqlite3_syscall_ptr>(&watchedPwrite<system>));
}

void watchSqlitesWrites() {
    static const bool watched = [] {
        sqlite3_vfs* files = sqlite3_vfs_find("unix");
        watch<&systemPwrite>(files, "pwrite");
        watch<&systemPwrite64>(files, "pwrite64");
        return true;
    }();
    Q_UNUSED(watched);
}

}  // namespace

extern "C" int fdatasync(int descriptor) { return watchedFlush<kFdatasync>(descriptor); }
extern "C" int fsync(int descriptor) { return watchedFlush<kFsync>(descriptor); }

namespace {

QString madeDatabase(const QString& file) {
    db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
    database::Schema::create(made);
    return file;
}

// A workstation's save, in a unit of work, on a database as init makes it.
struct Workstation {
    void save() {
        db::Transaction transaction(connection);
        connection.execute(
            QStringLiteral("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES (?, 'SAVED', 'A')"), {++saves});
        transaction.commit();
    }
    QTemporaryDir folder;
    const QString file = madeDatabase(QDir(folder.path()).filePath(QStringLiteral("inventory.db")));
    db::Connection connection{db::ConnectionSettings::sqlite(file)};
    int saves = 0;
};

}  // namespace

// A save's commit does not wait for the disk, but by the time the workstation is at rest (its
// event loop's next turn, before a window paints what the save did) it is on the disk: folded into
// the database's files, or, where a read holds the fold back, flushed in the log. Where no event
// loop runs it is on the disk as the commit returns.
TEST(SqliteFlushes, EverySaveIsOnTheDiskOnceTheWorkstationIsAtRest) {
    watchSqlitesWrites();
    enum class HeldBy { Nothing, OwnRead, AnotherConnectionsRead };
    struct Case {
        const char* name;
        bool eventLoop;
        HeldBy heldBy;
    };
    for (const Case& c : {Case{"at rest", true, HeldBy::Nothing},
                          Case{"at rest, a read of the same connection open", true, HeldBy::OwnRead},
                          Case{"at rest, another connection reading an older state", true,
                               HeldBy::AnotherConnectionsRead},
                          Case{"no event loop", false, HeldBy::Nothing}}) {
        SCOPED_TRACE(c.name);
        Workstation workstation;
        workstation.save();
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        older.setDatabaseName(workstation.file);
        std::optional<QSqlQuery> olderRead;
        if (c.heldBy == HeldBy::AnotherConnectionsRead) {
            ASSERT_TRUE(older.open());
            olderRead.emplace(older);
            ASSERT_TRUE(olderRead->exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(olderRead->exec(QStringLiteral("SELECT COUNT(*) FROM tbInvCategory")) && olderRead->next());
        }
        std::optional<db::Cursor> ownRead;
        QSet<QString> left;
        const auto saveAndRest = [&] {
            forgetWrites();
            workstation.save();
            if (c.heldBy == HeldBy::OwnRead) {
                ownRead.emplace(workstation.connection.stream(QStringLiteral("SELECT CategoryID FROM tbInvCategory")));
                ASSERT_TRUE(ownRead->next());
            }
        };
        if (c.eventLoop) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                saveAndRest();
                QTimer::singleShot(0, &loop, [&] {
                    left = unflushedNow();
                    loop.quit();
                });
            });
            loop.exec();
        } else {
            saveAndRest();
            left = unflushedNow();
        }
        EXPECT_EQ(listed(left), "");
        ownRead.reset();
        olderRead.reset();
        older.close();
        older = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
    }
}

// A window saves and shows that it did: by the time it paints that, the save is on the disk.
TEST(SqliteFlushes, AWindowShowsASaveOnlyOnceItIsOnTheDisk) {
    watchSqlitesWrites();
    Workstation workstation;
    QLabel window(QStringLiteral("Not saved"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);  // the first paint done
    QEventLoop loop;
    std::optional<QSet<QString>> leftAsPainted;
    struct Painted : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && painted)
                painted();
            return false;
        }
    } painted;
    window.installEventFilter(&painted);
    QTimer::singleShot(0, &loop, [&] {
        forgetWrites();
        workstation.save();
        window.setText(QStringLiteral("Saved"));
        painted.painted = [&] {
            if (!leftAsPainted)
                leftAsPainted = unflushedNow();
            loop.quit();
        };
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    window.removeEventFilter(&painted);
    ASSERT_TRUE(leftAsPainted.has_value()) << "the window never painted the save";
    EXPECT_EQ(listed(*leftAsPainted), "");
}
