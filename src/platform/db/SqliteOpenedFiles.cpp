#include "platform/db/SqliteOpenedFiles.h"

#include "platform/db/DriverHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <sqlite3.h>
#include <utility>

namespace db::sqlite {

namespace {

sqlite3* handleOf(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database.driver()->handle(), "sqlite3*");
}

// Busy (another connection folds) or locked (this one still reads or works): a later fold does it.
int foldLogsOf(sqlite3* handle) {
    return sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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
    static_cast<FoldAtRest*>(self)->foldAfter(0);
    return SQLITE_OK;
}

void FoldAtRest::foldAfter(int milliseconds) {
    if (std::exchange(foldAsked_, true))
        return;
    QTimer::singleShot(milliseconds, &asked_, [this] { fold(); });
}

void FoldAtRest::fold() {
    foldAsked_ = false;
    if (foldLogsOf(handle_) == SQLITE_LOCKED)
        foldAfter(kFoldAgainMs);
}

void foldLogs(const QSqlDatabase& database) {
    if (sqlite3* handle = handleOf(database))
        foldLogsOf(handle);
}

}  // namespace db::sqlite
