#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/AtRest.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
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
#include <vector>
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

// The moment a save is shown: what the workstation does right after its COMMIT returns.
struct Shown {
    const char* name;
    // The shown thing is on screen or paper: `seen` runs as it is painted (or printed).
    std::function<void(const std::function<void()>& seen)> show;
    bool eventLoop = true;
};

// Records which files hold unflushed writes the first time it is called.
struct FirstSeen {
    void operator()() {
        if (!left)
            left = unflushedNow();
    }
    std::optional<QSet<QString>> left;
};

// Runs `seen` at the widget's next paint.
struct AtPaint : QObject {
    AtPaint(QWidget& widget, std::function<void()> seen) : widget_(widget), seen_(std::move(seen)) {
        widget_.installEventFilter(this);
    }
    ~AtPaint() override { widget_.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen_();
        return false;
    }
    QWidget& widget_;
    std::function<void()> seen_;
};

// A label shown and painted, before the save.
struct ShownLabel : QLabel {
    ShownLabel() : QLabel(QStringLiteral("Not saved")) {
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
};

}  // namespace

// A save is on the disk as its COMMIT returns: whatever shows it next, at once or at the event
// loop's next turn, a power cut then cannot take it back. So too where a fold of an earlier save
// was held back by a read and is to be tried again, and where no event loop runs (the tool).
TEST(SqliteFlushes, EverySaveIsOnTheDiskWhenItsCommitReturns) {
    watchSqlitesWrites();
    const std::vector<Shown> cases{
        {"a repaint",
         [](const auto& seen) {
             ShownLabel label;
             const AtPaint painted(label, seen);
             label.setText(QStringLiteral("Saved"));
             label.repaint();
         }},
        {"a progress bar set",
         [](const auto& seen) {
             QProgressBar bar;
             bar.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
             const AtPaint painted(bar, seen);
             bar.setValue(50);
         }},
        {"a page printed",
         [](const auto& seen) {
             const QTemporaryDir folder;
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(QDir(folder.path()).filePath(QStringLiteral("page.pdf")));
             QPainter page(&printer);
             seen();
             page.drawText(100, 100, QStringLiteral("Saved"));
         }},
        {"a second window shown",
         [](const auto& seen) {
             QLabel second(QStringLiteral("Saved"));
             const AtPaint painted(second, seen);
             second.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
         }},
        {"a message box",
         [](const auto& seen) {
             QMessageBox box(QMessageBox::Information, QStringLiteral("Saved"), QStringLiteral("The record is saved."));
             const AtPaint painted(box, seen);
             box.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
         }},
        {"the tool, with no event loop", [](const auto& seen) { seen(); }, false},
    };
    for (const bool foldHeldBack : {false, true})
        for (const Shown& shown : cases) {
            SCOPED_TRACE(std::string(shown.name) + (foldHeldBack ? ", a held-back fold to be tried again" : ""));
            Workstation workstation;
            // Another connection reading the state before an earlier save holds that save's fold
            // back.
            QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            older.setDatabaseName(workstation.file);
            std::optional<QSqlQuery> olderRead;
            if (foldHeldBack) {
                ASSERT_TRUE(older.open());
                olderRead.emplace(older);
                ASSERT_TRUE(olderRead->exec(QStringLiteral("BEGIN")));
                ASSERT_TRUE(olderRead->exec(QStringLiteral("SELECT COUNT(*) FROM tbInvCategory")) && olderRead->next());
                workstation.save();
                if (shown.eventLoop)
                    test_support::comeToRest(workstation.connection, 300);
                ASSERT_TRUE(workstation.connection.foldOwed());
            }
            const auto closeOlder = qScopeGuard([&] {
                olderRead.reset();
                older.close();
                older = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("older"));
            });
            FirstSeen atCommit, asShown;
            const auto saveAndShow = [&] {
                forgetWrites();
                workstation.save();
                atCommit();
                shown.show(std::ref(asShown));
            };
            if (shown.eventLoop) {
                QEventLoop loop;
                QTimer::singleShot(0, &loop, [&] {
                    saveAndShow();
                    loop.quit();
                });
                loop.exec();
            } else {
                saveAndShow();
            }
            ASSERT_TRUE(atCommit.left && asShown.left) << "the save was never shown";
            EXPECT_EQ(listed(*atCommit.left), "");
            EXPECT_EQ(listed(*asShown.left), "");
        }
}
