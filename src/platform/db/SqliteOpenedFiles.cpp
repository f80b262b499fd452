#include "platform/db/SqliteOpenedFiles.h"

#include "platform/db/DriverHandle.h"
#include "platform/db/QuotedIdentifier.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <sqlite3.h>
#include <utility>

namespace db::sqlite {

namespace {

sqlite3* handleOf(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database.driver()->handle(), "sqlite3*");
}

// What stays in the schema's log (nothing folded it yet) put on the disk.
int flushLog(sqlite3* handle, const char* schema) {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(handle, schema, SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        !log->pMethods)
        return SQLITE_OK;  // no log open
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
}

// Each file's log folded into its file, which puts what it folds on the disk; what a reader of an
// older state still needs, or another connection folding at the time, leaves in a log is flushed
// instead, unless it was already. False where this connection still reads or works: a later fold
// does it.
bool foldOrFlushLogs(sqlite3* handle, bool flushWhatStays) {
    bool folded = true;
    for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
        int logged = 0;
        int foldedFrames = 0;
        const int result =
            sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, &logged, &foldedFrames);
        folded = folded && result != SQLITE_LOCKED;
        if (flushWhatStays && (result != SQLITE_OK || foldedFrames < logged))
            flushLog(handle, schema);
    }
    return folded;
}

// SQLite's own fold of a log this long, where it folds at all.
constexpr int kLongLog = 1000;
// Until a unit of work or a read of the connection that held the fold back has ended.
constexpr int kFoldAgainMs = 50;

}  // namespace

bool holdsSchema(const QSqlDatabase& database, const QString& schema) {
    sqlite3* handle = handleOf(database);
    return handle && sqlite3_db_filename(handle, schema.toUtf8().constData()) != nullptr;
}

FoldAtRest::FoldAtRest(const QSqlDatabase& database) : handle_(handleOf(database)) {
    if (!handle_)
        return;
    // In place of SQLite's own fold, which waits until the log is long.
    sqlite3_wal_hook(handle_, &FoldAtRest::committed, this);
    // The fold at rest, or the flush where nothing rests, puts a commit on the disk: the commit
    // itself does not wait for it.
    for (int i = 0; const char* schema = sqlite3_db_name(handle_, i); ++i) {
        const QString setting =
            QStringLiteral("PRAGMA %1.synchronous = NORMAL").arg(quotedIdentifier(QString::fromUtf8(schema)));
        sqlite3_exec(handle_, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

FoldAtRest::~FoldAtRest() {
    if (handle_)
        sqlite3_wal_hook(handle_, nullptr, nullptr);
}

int FoldAtRest::committed(void* self, sqlite3* handle, const char* schema, int frames) {
    if (frames >= kLongLog)
        sqlite3_wal_checkpoint(handle, schema);
    auto* fold = static_cast<FoldAtRest*>(self);
    fold->foldAfter(0);
    // Nothing comes to rest where no event loop runs: the commit reaches the disk now.
    if (QThread::currentThread()->loopLevel() == 0)
        return flushLog(handle, schema);
    fold->flushOwed_ = true;
    return SQLITE_OK;
}

void FoldAtRest::foldAfter(int milliseconds) {
    if (std::exchange(foldAsked_, true))
        return;
    QTimer::singleShot(milliseconds, &asked_, [this] { fold(); });
}

void FoldAtRest::fold() {
    foldAsked_ = false;
    // A fold tried again while a read holds it back flushes only what was committed since.
    if (!foldOrFlushLogs(handle_, std::exchange(flushOwed_, false)))
        foldAfter(kFoldAgainMs);
}

void foldLogs(const QSqlDatabase& database) {
    if (sqlite3* handle = handleOf(database))
        foldOrFlushLogs(handle, true);
}

}  // namespace db::sqlite
