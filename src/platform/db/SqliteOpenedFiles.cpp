#include "platform/db/SqliteOpenedFiles.h"

#include "platform/db/DriverHandle.h"
#include "platform/db/QuotedIdentifier.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

using namespace std::chrono_literals;

sqlite3* handleOf(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database.driver()->handle(), "sqlite3*");
}

// Each file's log folded into its file as far as no reader needs it still. True when every log
// is folded whole: false where this connection still reads or works, or a reader of an older
// state (of any process) holds a part of a log back. SQLite flushes only what it folds.
bool foldWhatItCan(sqlite3* handle) {
    bool whole = true;
    for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
        int logged = 0;
        int folded = 0;
        const int result = sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
        whole = whole && result == SQLITE_OK && folded == logged;
    }
    return whole;
}

// SQLite's own fold of a log this long, where it folds at all.
constexpr int kLongLog = 1000;
// At rest: no commit for this long, the window has painted what the last one did meanwhile.
constexpr std::chrono::milliseconds kAtRest = 100ms;
// A reader that held the fold back is waited for longer each time, up to this.
constexpr std::chrono::milliseconds kLongestRetry = 1000ms;

std::function<void()>& atFoldTry() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

bool holdsSchema(const QSqlDatabase& database, const QString& schema) {
    sqlite3* handle = handleOf(database);
    return handle && sqlite3_db_filename(handle, schema.toUtf8().constData()) != nullptr;
}

void commitOnTheDisk(const QSqlDatabase& database) {
    sqlite3* handle = handleOf(database);
    for (int i = 0; handle && sqlite3_db_name(handle, i); ++i) {
        const QString setting = QStringLiteral("PRAGMA %1.synchronous = FULL")
                                    .arg(quotedIdentifier(QString::fromUtf8(sqlite3_db_name(handle, i))));
        sqlite3_exec(handle, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

FoldAtRest::FoldAtRest(const QSqlDatabase& database) : handle_(handleOf(database)), retryAfter_(kAtRest) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fold(); });
    // In place of SQLite's own fold, which waits until the log is long.
    if (handle_)
        sqlite3_wal_hook(handle_, &FoldAtRest::committed, this);
}

FoldAtRest::~FoldAtRest() {
    if (handle_)
        sqlite3_wal_hook(handle_, nullptr, nullptr);
}

int FoldAtRest::committed(void* self, sqlite3* handle, const char* schema, int frames) {
    if (frames >= kLongLog)
        sqlite3_wal_checkpoint(handle, schema);
    // Commits close together share one fold, once they have stopped.
    auto* fold = static_cast<FoldAtRest*>(self);
    fold->retryAfter_ = kAtRest;
    fold->timer_.start(kAtRest);
    return SQLITE_OK;
}

void FoldAtRest::fold() {
    if (atFoldTry())
        atFoldTry()();
    if (foldWhatItCan(handle_)) {
        retryAfter_ = kAtRest;
        return;
    }
    retryAfter_ = std::min(retryAfter_ * 2, kLongestRetry);
    timer_.start(retryAfter_);
}

void setAtFoldTry(std::function<void()> hook) { atFoldTry() = std::move(hook); }

void foldLogs(const QSqlDatabase& database) {
    if (sqlite3* handle = handleOf(database))
        foldWhatItCan(handle);
}

}  // namespace db::sqlite
