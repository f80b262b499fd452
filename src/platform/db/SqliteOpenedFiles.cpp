#include "platform/db/SqliteOpenedFiles.h"

#include "platform/db/DriverHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

sqlite3* handleOf(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database.driver()->handle(), "sqlite3*");
}

}  // namespace

bool holdsSchema(const QSqlDatabase& database, const QString& schema) {
    sqlite3* handle = handleOf(database);
    return handle && sqlite3_db_filename(handle, schema.toUtf8().constData()) != nullptr;
}

void foldLogsAfterEachCommit(const QSqlDatabase& database) {
    // SQLite's own fold after a commit, at every commit rather than once the log is long.
    if (sqlite3* handle = handleOf(database))
        sqlite3_wal_autocheckpoint(handle, 1);
}

void foldLogs(const QSqlDatabase& database) {
    // Busy (another connection folds) or locked (this one still reads): the next fold does it.
    if (sqlite3* handle = handleOf(database))
        sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace db::sqlite
