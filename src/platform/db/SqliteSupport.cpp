#include "platform/db/SqliteSupport.h"

#include "platform/core/Error.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverHandle.h"
#include "platform/db/SqliteFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace db::sqlite {

namespace {

void lowerFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* text = sqlite3_value_text(arguments[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const int size = sqlite3_value_bytes(arguments[0]);
    // Most names are ASCII: lower them byte by byte, and hand back unchanged what has no capital.
    bool ascii = true, capitals = false;
    for (int i = 0; i < size && ascii; ++i) {
        ascii = text[i] < 0x80;
        capitals = capitals || (text[i] >= 'A' && text[i] <= 'Z');
    }
    if (ascii && !capitals) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(text), size, SQLITE_TRANSIENT);
        return;
    }
    if (ascii) {
        auto* lowered = static_cast<char*>(sqlite3_malloc(size + 1));
        if (!lowered) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < size; ++i)
            lowered[i] = char(text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i]);
        sqlite3_result_text(context, lowered, size, sqlite3_free);
        return;
    }
    const QByteArray lowered =
        QString::fromUtf8(reinterpret_cast<const char*>(text), size).toLower().toUtf8();
    sqlite3_result_text(context, lowered.constData(), int(lowered.size()), SQLITE_TRANSIENT);
}

// The secrets a report may not read: the tables of the attached Password file and the access
// code (as PostgreSQL's report reader may not). A Password table is known by its name too:
// SQLite names no schema for a table that is only counted ("SELECT count(*) FROM tbPasswordMain").
bool isSecret(const char* table, const char* database) {
    static const QStringList passwordTables = partTables(QStringLiteral("Password"));
    return (database && sqlite3_stricmp(database, "Password") == 0) ||
           (table && (sqlite3_stricmp(table, "tbInvAccessCode") == 0 ||
                      passwordTables.contains(QString::fromUtf8(table), Qt::CaseInsensitive)));
}

// Set when the authorizer refuses to read a secret, so that the refusal is told as a read that
// is not allowed (as PostgreSQL tells it), not as an attempt to write.
thread_local bool refusedSecret = false;

// Lets through what only reads, the secrets aside; everything else (writes, schema changes,
// pragmas, attachments, transactions) fails to prepare with SQLITE_AUTH.
int readsOnly(void*, int action, const char* table, const char*, const char* database, const char*) {
    switch (action) {
    case SQLITE_READ:
        if (!isSecret(table, database))
            return SQLITE_OK;
        refusedSecret = true;
        return SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

int pastDeadline(void* deadline) { return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0; }

sqlite3* handleOf(const QSqlDatabase& database) {
    return driverHandle<sqlite3>(database.driver()->handle(), "sqlite3*");
}

// The connections whose statements may only read now (allowReadsOnly).
thread_local QSet<sqlite3*> readingOnly;

// The program's own look at the schema, also while the connection may only read: the limit
// is lifted for it alone.
class OwnLook {
public:
    explicit OwnLook(sqlite3* handle) : handle_(readingOnly.contains(handle) ? handle : nullptr) {
        if (handle_)
            sqlite3_set_authorizer(handle_, nullptr, nullptr);
    }
    ~OwnLook() {
        if (handle_)
            sqlite3_set_authorizer(handle_, readsOnly, nullptr);
    }
    OwnLook(const OwnLook&) = delete;
    OwnLook& operator=(const OwnLook&) = delete;

private:
    sqlite3* handle_;
};

}  // namespace

void SnapshotStatements::clear() {
    for (sqlite3_stmt** statement : {&begin_, &check_, &commit_})
        sqlite3_finalize(std::exchange(*statement, nullptr));
}

bool SnapshotStatements::run(sqlite3* handle, sqlite3_stmt*& statement, const QByteArray& text) {
    if (!statement && sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW)
        code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

SchemaSnapshot::SchemaSnapshot(const QSqlDatabase& database, SnapshotStatements& statements)
    : handle_(handleOf(database)), statements_(statements) {
    if (!handle_)
        return;
    // A statement that reads each file's schema table: as it starts, SQLite finds a schema another
    // connection changed, and reads it anew (preparing this statement again, which reads its own
    // columns itself) on the state the transaction holds.
    QByteArray check = "SELECT 1";
    for (int i = 0; const char* name = sqlite3_db_name(handle_, i); ++i)
        if (i != 1)  // the connection's own temporary schema, which no other changes
            check += ", (SELECT 1 FROM " + QByteArray(name) + ".sqlite_master LIMIT 1)";
    text_ = QString::fromUtf8(check);
    const OwnLook look(handle_);
    // Outside a transaction, one of its own: each file's state is held from its first read on
    // (the schema's below included) until the snapshot is let go.
    if (sqlite3_get_autocommit(handle_)) {
        if (!statements_.run(handle_, statements_.begin_, "BEGIN")) {
            noteError();
            return;
        }
        began_ = true;
    }
    if (statements_.checkText_ != check) {  // the files attached changed since
        sqlite3_finalize(std::exchange(statements_.check_, nullptr));
        statements_.checkText_ = check;
    }
    if (!statements_.run(handle_, statements_.check_, check)) {
        noteError();
        release();
    }
}

SchemaSnapshot::~SchemaSnapshot() { release(); }

void SchemaSnapshot::release() {
    if (!began_)
        return;
    began_ = false;
    const OwnLook look(handle_);
    // It only read: a statement started on it reads on to its end.
    if (!statements_.run(handle_, statements_.commit_, "COMMIT"))
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SchemaSnapshot::noteError() {
    if (!error_.isValid())
        error_ = QSqlError(QStringLiteral("Unable to read the schema"), QString::fromUtf8(sqlite3_errmsg(handle_)),
                           QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle_)));
}

bool startsAsQuery(const QString& sql) {
    static const QRegularExpression query(QStringLiteral("^(\\s|--[^\\n]*(\\n|$)|/\\*.*?\\*/)*(SELECT|WITH|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return query.match(sql).hasMatch();
}

bool readsRows(const QSqlQuery& query) {
    sqlite3_stmt* statement =
        query.result() ? driverHandle<sqlite3_stmt>(query.result()->handle(), "sqlite3_stmt*") : nullptr;
    return statement && sqlite3_column_count(statement) > 0 && sqlite3_stmt_readonly(statement);
}

namespace {

// Whether the name of the file that the connection has open as the schema `name` leads to another
// file now, or to none.
bool movedAway(sqlite3* handle, const char* name) {
    int moved = 1;
    return sqlite3_file_control(handle, name, SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved;
}

}  // namespace

QString fileMovedAway(const QSqlDatabase& database) {
    sqlite3* handle = handleOf(database);
    for (int i = 0; handle && sqlite3_db_name(handle, i); ++i)
        if (i != 1 && movedAway(handle, sqlite3_db_name(handle, i)))
            return QString::fromUtf8(sqlite3_db_filename(handle, sqlite3_db_name(handle, i)));
    return {};
}

std::optional<FileIdentity> openedFile(const QSqlDatabase& database, const QString& schema, const QString& path) {
    sqlite3* handle = handleOf(database);
    struct stat there {};
    if (!handle || movedAway(handle, schema.toUtf8().constData()) ||
        ::stat(QFile::encodeName(path).constData(), &there) != 0)
        return std::nullopt;
    return identityOf(there);
}

bool stillAt(const QString& path, const FileIdentity& opened) {
    struct stat there {};
    return ::stat(QFile::encodeName(path).constData(), &there) == 0 &&
           identityOf(there) == opened;
}

void keepLogsAtClose(const QSqlDatabase& database) {
    if (sqlite3* handle = handleOf(database))
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void registerFunctions(const QSqlDatabase& database) {
    sqlite3* handle = handleOf(database);
    // Deterministic: the lookup indexes are built on it.
    if (!handle || sqlite3_create_function_v2(handle, "inv_lower", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              nullptr, lowerFunction, nullptr, nullptr,
                                              nullptr) != SQLITE_OK)
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The SQLite connection could not register its functions."),
                         inv::ErrorKind::Connection);
}

void allowReadsOnly(const QSqlDatabase& database, bool on) {
    sqlite3* handle = handleOf(database);
    if (!handle || sqlite3_set_authorizer(handle, on ? readsOnly : nullptr, nullptr) != SQLITE_OK)
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The SQLite connection could not be limited to reading."));
    if (on)
        readingOnly.insert(handle);
    else
        readingOnly.remove(handle);
}

QSqlError firstStatement(const QSqlDatabase& database, const QString& sql, QString& statement) {
    statement = sql;
    sqlite3* handle = handleOf(database);
    if (!handle)
        return QSqlError();
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    const char* end = rest + text.size();
    bool first = true;
    refusedSecret = false;
    while (rest < end) {
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        const int code = sqlite3_prepare_v2(handle, rest, int(end - rest), &prepared, &tail);
        const bool found = prepared != nullptr;  // blanks and comments prepare to no statement
        sqlite3_finalize(prepared);
        if (first && code != SQLITE_OK && refusedSecret)
            return QSqlError(QStringLiteral("Unable to execute statement"),
                             QStringLiteral("The passwords and the access code may not be read here."),
                             QSqlError::StatementError, QString::number(SQLITE_PERM));
        if (first && code != SQLITE_OK)
            return QSqlError();
        if (!first && (code != SQLITE_OK || found))
            return QSqlError(QStringLiteral("Unable to execute statement"),
                             QStringLiteral("More than one statement was given."),
                             QSqlError::StatementError, QString::number(SQLITE_ERROR));
        if (!tail || tail <= rest)
            break;
        if (first)
            statement = QString::fromUtf8(text.constData(), tail - text.constData());
        rest = tail;
        first = false;
    }
    return QSqlError();
}

QString damagedPart(const QSqlDatabase& database, const QString& sql) {
    for (const QString& part : partNames()) {
        const QRegularExpression schema(QStringLiteral("\\b%1\\s*\\.").arg(part), QRegularExpression::CaseInsensitiveOption);
        if (!schema.match(sql).hasMatch())
            continue;
        // The statement may read the main file too: the part is blamed only when its pages fail.
        QSqlQuery check(database);
        const bool checked = check.exec(QStringLiteral("PRAGMA %1.quick_check(1)").arg(part));
        if (checked ? check.next() && check.value(0).toString() != QLatin1String("ok")
                    : errorKind(Backend::SQLite, check.lastError()) == inv::ErrorKind::Damaged)
            return part;
    }
    return {};
}

void stopAt(const QSqlDatabase& database, const QDeadlineTimer* deadline) {
    if (sqlite3* handle = handleOf(database))
        // Checked every few thousand steps of the statement's program: a fraction of a millisecond.
        sqlite3_progress_handler(handle, deadline ? 4000 : 0, deadline ? pastDeadline : nullptr,
                                 const_cast<QDeadlineTimer*>(deadline));
}

QByteArray declaredType(const QSqlQuery& query, int column) {
    if (!query.result())
        return QByteArray();
    sqlite3_stmt* statement = driverHandle<sqlite3_stmt>(query.result()->handle(), "sqlite3_stmt*");
    if (!statement)
        return QByteArray();
    return QByteArray(sqlite3_column_decltype(statement, column));
}

qint64 storedLength(const QSqlQuery& query, int column) {
    sqlite3_stmt* statement =
        query.result() ? driverHandle<sqlite3_stmt>(query.result()->handle(), "sqlite3_stmt*") : nullptr;
    if (!statement)
        return 0;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_TEXT:
        return sqlite3_column_bytes16(statement, column);  // the form the driver read
    case SQLITE_BLOB:
        return sqlite3_column_bytes(statement, column);
    default:
        return 0;
    }
}

}  // namespace db::sqlite
