#include "platform/db/Connection.h"

#include "platform/core/Error.h"
#include "platform/core/ErrorLog.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/PostgresSupport.h"
#include "platform/db/PausedRead.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/ResultColumns.h"
#include "platform/db/RowReading.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/SqliteOwnFiles.h"
#include "platform/db/SqliteLocks.h"
#include "platform/db/SqliteNoLinks.h"
#include "platform/db/SqliteOpenedFiles.h"
#include "platform/db/SqliteSupport.h"
#include "platform/db/SuperuserRefusal.h"
#include "platform/db/StartupOptions.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <new>
#include <utility>

namespace db {

namespace {

const QString kSource = QStringLiteral("Database");
const QString kMainSchema = QStringLiteral("main");

QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("inventory-%1").arg(++counter);
}

// One stored form for every value: a date-time (whatever its zone or offset) as the
// workstation's local time, a QDate as its midnight, an invalid date as null (not as empty
// text), a flag as 0/1, a decimal exactly (SQLite keeps NUMERIC as binary floating point
// anyway; PostgreSQL reads the text as numeric).
QVariant boundValue(const QVariant& value, Backend backend) {
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return !value.toDate().isValid() ? QVariant(QMetaType(QMetaType::QDateTime))
                                         : QVariant(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        return stamp.isValid() ? QVariant(stamp.toLocalTime()) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        if (value.metaType() == QMetaType::fromType<inv::Decimal>()) {
            const auto decimal = value.value<inv::Decimal>();
            return backend == Backend::SQLite ? QVariant(decimal.toDouble())
                                              : QVariant(decimal.toString());
        }
        return value;
    }
}

// SQLite, as a connection closes: every save in its own files, whoever else still has them open,
// and what stands at a name that leads to another file now left as it is.
void leaveSqliteFiles(const QSqlDatabase& database) {
    sqlite::foldLogs(database);
    if (!sqlite::fileMovedAway(database).isEmpty())
        sqlite::keepLogsAtClose(database);
}

QString savepointName(int level) { return QStringLiteral("inv_step_%1").arg(level); }

// A statement on one line of the log: its layout (blanks, tabs, line breaks) as single blanks. A
// line or paragraph separator is no layout of it, and the log writes it out.
QString onOneLine(const QString& sql) {
    static const QRegularExpression layout(QStringLiteral("[ \\t\\n\\r\\f\\x0b]+"));
    static const QRegularExpression ends(QStringLiteral("^ | $"));
    return QString(sql).replace(layout, QStringLiteral(" ")).remove(ends);
}

QString openFailureMessage(const ConnectionSettings& settings, const QString& log) {
    if (settings.backend == Backend::SQLite)
        return QStringLiteral("Cannot open the database file %1: check that its folder exists and "
                              "that you may use it. (Details: %2)")
            .arg(settings.displayName(), log);
    return QStringLiteral("Cannot connect to the database %1: the server did not accept the connection. "
                          "Check that it runs and can be reached, and the database's name, the user "
                          "and the password; then try again. (Details: %2)")
        .arg(settings.displayName(), log);
}

// SQLite opens a file it may not write for reading only, and the session's set-up then fails.
bool sqliteFileWritable(const QString& path) {
    const QFileInfo file(path);
    return path == QLatin1String(":memory:") ||
           (QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable()));
}

// What the driver is given before it opens a session: for PostgreSQL the session's settings,
// which the server takes with the session's start (each a round trip after it otherwise). Bound
// date-times travel as UTC: the session must share the workstation's zone.
StartupOptions sessionStartOptions(const ConnectionSettings& settings, int commandTimeout) {
    if (settings.backend == Backend::SQLite)
        return sqliteStartupOptions(commandTimeout * 1000);
    return startupOptions(settings, postgresSessionSettings() +
                                        QStringList{QStringLiteral("TimeZone=") +
                                                        QString::fromUtf8(QTimeZone::systemTimeZoneId()),
                                                    QStringLiteral("statement_timeout=%1").arg(qint64(commandTimeout) * 1000)});
}

// A statement that makes, drops or alters a table (or attaches a file of them): a name in a
// statement prepared before may now mean another table.
bool changesSchema(const QString& statement) {
    static const QRegularExpression schemaWord(QStringLiteral("^\\s*(CREATE|DROP|ALTER|ATTACH|DETACH)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return schemaWord.match(statement).hasMatch();
}

// Enough for the statements that a day's work runs again (the postings', the windows') to be
// prepared once, beside the texts run once that make way for each other.
constexpr int kKeptOnce = 100;
constexpr int kKeptAgain = 400;
constexpr int kRememberedTexts = 10000;

bool holdsNul(const Params& params) {
    return std::any_of(params.begin(), params.end(), [](const QVariant& value) {
        return value.metaType().id() == QMetaType::QString && value.toString().contains(QChar(0));
    });
}

}  // namespace

Connection::Connection(const ConnectionSettings& settings, Making making)
    : settings_(settings), dialect_(settings.backend), name_(uniqueConnectionName()),
      prepared_(kKeptOnce, kKeptAgain, kRememberedTexts), making_(making) {
    database_ = settings.addQtDatabase(name_);
    try {
        openSession();
    } catch (...) {
        // A half set-up connection is of no use: remove it, or every retry leaks one.
        closeDatabase();
        throw;
    }
}

Connection::~Connection() {
    if (pausedRead_)
        std::exchange(pausedRead_, nullptr)->detach();
    if (transactionDepth_ > 0 && database_.isOpen()) {
        database_.exec(QStringLiteral("ROLLBACK"));
    } else if (database_.isOpen()) {
        // Statistics the session found stale, refreshed as SQLite advises at a close; a refusal
        // (a file only read) is no reason to make closing fail.
        try {
            refreshStatistics();
        } catch (const inv::Error&) {
        }
    }
    failedStatements_.clear();
    if (sqliteInUse_ && database_.isOpen())
        leaveSqliteFiles(database_);
    closeDatabase();
}

void Connection::openSession() {
    ++session_;
    prepared_.clear();  // a new session holds none of them
    const QString name = settings_.displayName();
    const bool sqliteFile = settings_.backend == Backend::SQLite && settings_.sqlitePath != QLatin1String(":memory:");
    QStringList made;  // the files of a new database, removed again when the opening fails
    // The files that opening makes (a new database, its parts, their journals) are the user's only.
    std::optional<sqlite::OwnerOnlyFiles> ownerOnly;
    if (sqliteFile) {
        sqlite::openNoFileThroughALink();
        sqlite::lockOnOwnOpenFiles();
        if (making_ == Making::Never)
            sqlite::refuseMissingOrAnother(settings_.sqlitePath, firstOpened(kMainSchema));
        // Before the check reads them: a part replaced is refused as such.
        for (const auto& [schema, first] : settings_.sqliteFiles)
            if (schema != kMainSchema)
                sqlite::refuseAnotherThan(sqlite::attachedPath(settings_.sqlitePath, schema), first);
        sqlite::checkDatabaseFiles(settings_.sqlitePath);
        sqlite::makeOwnersOnly(settings_.sqlitePath);
        ownerOnly.emplace();
        // Made here, never through a link, and only where asked: a name emptied since the checks
        // is not made. SQLite opens none through a link either, and makes none where it opens.
        if (making_ == Making::WhereMissing && !QFileInfo::exists(settings_.sqlitePath))
            made = sqlite::makeNewDatabaseFiles(settings_.sqlitePath);
    }
    const bool beingMade = !made.isEmpty();
    // A failed opening leaves nothing open, and nothing it made; a link or what is no file put at
    // a name of the database meanwhile is named, for it is why.
    const auto undo = [&] {
        snapshotStatements_.clear();
        // A file refused may be another database's: no log is folded into it.
        if (settings_.backend == Backend::SQLite)
            sqlite::keepLogsAtClose(database_);
        foldAtRest_.reset();
        database_.close();
        sqlite::removeDatabaseFiles(made);
        if (sqliteFile)
            sqlite::refuseNoFileAtAName(settings_.sqlitePath, beingMade);
    };
    if (!openWith(database_, sessionStartOptions(settings_, commandTimeout_))) {
        // libpq names a host or port as it read them, a part of a password cut at an '@' or '/' too.
        const QString log = inv::logFailure(QStringLiteral("Cannot open the database %1").arg(name),
                                            settings_.passwordsHidden(database_.lastError().text()));
        undo();
        // A main file gone since the checks is not made: that is why.
        if (sqliteFile && making_ == Making::Never)
            sqlite::refuseMissingOrAnother(settings_.sqlitePath, firstOpened(kMainSchema));
        throw inv::Error(-1, kSource, openFailureMessage(settings_, log), inv::ErrorKind::Connection);
    }
    try {
        // Before anything is read: SQLite reads the log by the main file's name, and a connection
        // to another file put at that name would read the log of the database open here, and
        // delete it as it closes.
        if (sqliteFile) {
            confirmSqliteFile(kMainSchema, settings_.sqlitePath);
            if (!sqliteInUse_)
                sqliteInUse_.emplace(settings_.sqlitePath);
        }
    } catch (const inv::Error&) {
        undo();
        throw;
    }
    try {
        if (beingMade)
            sqlite::reachedMakingStep(sqlite::MakingStep::Opened, settings_.sqlitePath);
        configureSession(beingMade);
    } catch (const inv::Error& e) {
        undo();
        if (settings_.backend == Backend::SQLite && !sqliteFileWritable(settings_.sqlitePath))
            throw inv::Error(e.number(), kSource,
                             QStringLiteral("The database file %1 cannot be changed: the file or its "
                                            "folder is read-only for you. Ask whoever looks after this "
                                            "workstation for the right to write both.")
                                 .arg(name),
                             inv::ErrorKind::ReadOnly);
        throw inv::Error(e.number(), kSource,
                         QStringLiteral("Cannot set up the connection to %1: %2").arg(name, e.description()),
                         e.kind() == inv::ErrorKind::Damaged ? e.kind() : inv::ErrorKind::Connection);
    }
    try {
        if (!sqliteFile && !settings_.superusersOwnStep)
            refuseMoreThanTheProgramsRole(*this);
    } catch (const inv::Error&) {
        undo();
        throw;
    }
    making_ = Making::Never;
}

std::optional<FileIdentity> Connection::firstOpened(const QString& schema) const {
    const auto first = settings_.sqliteFiles.find(schema);
    return first == settings_.sqliteFiles.end() ? std::nullopt : std::optional(first->second);
}

void Connection::confirmSqliteFile(const QString& schema, const QString& path) {
    const std::optional<FileIdentity> opened = sqlite::openedFile(database_, schema, path);
    const std::optional<FileIdentity> first = firstOpened(schema);
    if (!opened || (first && !(*opened == *first)))
        sqlite::refuseAnotherFile(path);
    settings_.sqliteFiles[schema] = *opened;
}

void Connection::confirmSqliteFiles() {
    for (const auto& [schema, opened] : settings_.sqliteFiles) {
        // A part not attached yet is confirmed as it is attached.
        if (!sqlite::holdsSchema(database_, schema))
            continue;
        const QString path =
            schema == kMainSchema ? settings_.sqlitePath : sqlite::attachedPath(settings_.sqlitePath, schema);
        // The file opened was confirmed as the one at its name then: the name still leads to it.
        if (!sqlite::stillAt(path, opened))
            sqlite::refuseAnotherFile(path);
    }
}

void Connection::letGoOfLostSession() {
    // Without its driver a statement is freed without a word to the server, which would only
    // answer (aloud, on standard error) that there is no connection.
    foldAtRest_.reset();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    prepared_.clear();
    failedStatements_.clear();
    database_ = settings_.addQtDatabase(name_);
}

void Connection::closeDatabase() {
    foldAtRest_.reset();
    prepared_.clear();
    snapshotStatements_.clear();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    sqliteInUse_.reset();
}

void Connection::configureSession(bool beingMade) {
    if (settings_.backend == Backend::PostgreSQL) {
        postgres::dropNotices(database_);
        return;
    }
    sqlite::registerFunctions(database_);
    for (const QString& part : sqlite::partNames()) {
        const QString file = sqlite::attachedPath(settings_.sqlitePath, part);
        execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(part), {sqlite::openingName(file)});
        // Before the connection reads on: a part put at its name since the check is refused (and
        // its log, which may be this database's, is left as it stands).
        if (settings_.sqlitePath != QLatin1String(":memory:"))
            confirmSqliteFile(part, file);
        if (beingMade)
            sqlite::reachedMakingStep(sqlite::MakingStep::Attached, file);
    }
    // After the attachments, so that every file of the database gets the same journal.
    executeScript(QStringLiteral("PRAGMA journal_mode=WAL"));
    sqlite::commitOnTheDisk(database_);
    executeScript(dialect_.sessionSettings());
    // Last: a step of the opening that failed after it would close the connection under it.
    foldAtRest_ = std::make_unique<sqlite::FoldAtRest>(database_);
}

void Connection::refuseFilesTakenWhileMade() {
    if (settings_.backend != Backend::SQLite || settings_.sqlitePath == QLatin1String(":memory:"))
        return;
    sqlite::refuseNoFileAtAName(settings_.sqlitePath, true);
    if (const QString moved = sqlite::fileMovedAway(database_); !moved.isEmpty())
        sqlite::refuseReplacedWhileMade(settings_.sqlitePath, moved);
}

void Connection::setCommandTimeout(int seconds) {
    if (seconds == commandTimeout_)
        return;
    commandTimeout_ = seconds;
    if (settings_.backend == Backend::SQLite)
        executeScript(QStringLiteral("PRAGMA busy_timeout = %1").arg(seconds * 1000));
    else
        execute(QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', ?, false)"),
                {QString::number(seconds * 1000)});
}

bool Connection::foldOwed() const { return foldAtRest_ && foldAtRest_->owed(); }

QString Connection::serverName() const {
    return settings_.backend == Backend::SQLite ? QFileInfo(settings_.sqlitePath).fileName()
                                                : settings_.host;
}

void Connection::fail(const QSqlError& error, const QString& sql, const Params& params) {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // QPSQL closes a connection that the server dropped.
    const inv::ErrorKind kind =
        database_.isOpen() ? errorKind(settings_.backend, error) : inv::ErrorKind::Connection;
    if (kind == inv::ErrorKind::Connection && settings_.backend == Backend::PostgreSQL)
        letGoOfLostSession();
    const QString log = inv::logFailure(
        QStringLiteral("The database %1 refused a statement").arg(settings_.displayName()),
        QStringLiteral("%1\nstatement: %2").arg(loggedServerText(error, sql), onOneLine(sql)));
    QString description;
    if (ranOutOfMemory(settings_.backend, error))
        description = outOfMemoryError().description();
    else if (kind == inv::ErrorKind::TooLong)
        description = settings_.backend == Backend::SQLite ? text
                                                           : tooLongMessageFor(sql, params, text);
    else if (const QString part = kind == inv::ErrorKind::Damaged && settings_.backend == Backend::SQLite
                                      ? sqlite::damagedPart(database_, sql)
                                      : QString();
             !part.isEmpty())
        description = QStringLiteral("%1 (Details: %2)").arg(sqlite::damagedPagesOfPart(settings_.sqlitePath, part), log);
    else
        description = failureMessage(kind, refusalKind(settings_.backend, error), log);
    failWith(inv::Error(numeric ? code : -1, kSource, description, kind,
                        refusalReason(settings_.backend, error, sql)));
}

void Connection::failOutOfMemory(QSqlQuery& query) {
    if (settings_.backend == Backend::PostgreSQL)
        postgres::cancelRunning(database_);
    query.finish();
    failWith(outOfMemoryError());
}

void Connection::failWith(const inv::Error& error) {
    if (transactionDepth_ > 0 && !doom_)
        doom_ = Doom{savepointDepth_, error.kind(), error.description()};
    throw error;
}

void Connection::failStatement(QSqlQuery& query, const QString& sql, const Params& params) {
    const QSqlError error = query.lastError();
    if (transactionDepth_ > 0)
        failedStatements_.push_back(std::move(query));
    fail(error, sql, params);
}

void Connection::dropStatement(QSqlQuery&& query) {
    if (doom_)
        failedStatements_.push_back(std::move(query));
}

void Connection::ensureReady() const {
    if (cursorOpen_)
        throw inv::Error(-1, kSource,
                         QStringLiteral("A streamed read is still open on this connection: read "
                                        "it to the end or close it first."));
    if (doom_)
        throw doomedError(QStringLiteral("The work cannot go on because a part of it failed: %1"),
                          *doom_);
}

inv::Error Connection::doomedError(const QString& what, const Doom& doom) {
    // The kind of the first failure travels on, so that a conflict can still be retried.
    return inv::Error(-1, kSource, what.arg(doom.description), doom.kind);
}

void Connection::prepareToRun() {
    ensureReady();
    if (transactionDepth_ > 0)
        return;
    if (!database_.isOpen())
        openSession();
    // Outside a unit of work a statement is one of its own, reading or writing only the files
    // signed on to as a unit of work does (a unit of work's BEGIN is such a statement).
    confirmSqliteFiles();
}

void Connection::schemaChangedHere() {
    prepared_.schemaChanged();
    if (transactionDepth_ > 0)
        schemaChangedInWork_ = true;
}

void Connection::schemaUndone() {
    // What was kept since the change was prepared for a schema that is no more. SQLite's schema
    // version is back to the one last checked, and would not tell.
    if (schemaChangedInWork_)
        prepared_.schemaChanged();
}

void Connection::readSqliteSchema() {
    if (settings_.backend != Backend::SQLite)
        return;
    const sqlite::SchemaSnapshot snapshot(database_, snapshotStatements_);
    if (snapshot.error().isValid())
        fail(snapshot.error(), snapshot.text());
}

QSqlQuery Connection::newQuery() const {
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return query;
}

void Connection::bind(QSqlQuery& query, const Params& params) {
    // PostgreSQL stores no NUL in a text and SQLite would keep one: both refuse it alike.
    if (holdsNul(params))
        failWith(inv::Error(-1, kSource,
                            QStringLiteral("A text holds a control character (NUL) that cannot be "
                                           "stored. Remove it and try again.")));
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, boundValue(params[i], settings_.backend));
}

QSqlQuery Connection::run(const QString& sql, const Params& params) {
    prepareToRun();
    if (changesSchema(sql))
        schemaChangedHere();
    std::optional<QSqlQuery> kept;
    if (!params.isEmpty() && dialect_.keepsStatements())
        kept = prepared_.take(sql, int(params.size()));
    const bool reused = kept.has_value();
    QSqlQuery query = reused ? std::move(*kept) : newQuery();
    // SQLite, outside a transaction: a query is prepared and started on one state of the files,
    // so that it starts with the columns it was prepared for.
    std::optional<sqlite::SchemaSnapshot> snapshot;
    if (settings_.backend == Backend::SQLite && transactionDepth_ == 0 && sqlite::startsAsQuery(sql)) {
        snapshot.emplace(database_, snapshotStatements_);
        if (snapshot->error().isValid())
            fail(snapshot->error(), snapshot->text());
    }
    bool done = false;
    // The drivers fetch the first row as the statement runs: a value larger than memory
    // holds fails there.
    try {
        if (params.isEmpty() && !snapshot) {
            done = query.exec(sql);
        } else {
            if (!reused && !query.prepare(sql))
                fail(query.lastError(), sql, params);
            if (snapshot && !sqlite::readsRows(query))
                snapshot->release();
            bind(query, params);
            done = query.exec();
        }
    } catch (const std::bad_alloc&) {
        failOutOfMemory(query);
    }
    snapshot.reset();
    if (!done) {
        if (params.isEmpty())
            fail(query.lastError(), sql);
        if (reused && keptStatementStale(query.lastError())) {
            // Another session changed a table: what else is kept may read it too.
            prepared_.schemaChanged();
            // Outside a unit of work nothing was done: the statement is prepared again, once.
            // Inside one the failure is a conflict, and the whole unit runs again.
            if (transactionDepth_ == 0) {
                std::exchange(query, newQuery());  // freed before the statement runs again
                return run(sql, params);
            }
        }
        failStatement(query, sql, params);
    }
    return query;
}

void Connection::release(QSqlQuery&& query, const QString& sql, int values) {
    query.finish();
    // A statement of a session since lost is not kept.
    if (values == 0 || !dialect_.keepsStatements() || query.driver() != database_.driver())
        return;
    // The driver leaves the statement's closing result unread: a COPY or a check of a query
    // would find the connection busy.
    if (settings_.backend == Backend::PostgreSQL)
        postgres::discardResults(database_);
    prepared_.keep(sql, values, std::move(query));
}

void Connection::exec(const QString& statement) {
    release(run(statement, {}), statement, 0);
}

int Connection::execute(const QString& sql, const Params& params) {
    QSqlQuery query = run(sql, params);
    const int touched = query.numRowsAffected();
    release(std::move(query), sql, int(params.size()));
    return touched;
}

Recordset Connection::readAll(QSqlQuery& query, const QString& sql, const ReadLimits& limits) {
    RowReading reading(query, sql, limits, settings_.backend);
    readRows(reading, -1);
    return std::move(reading.rows);
}

void Connection::readRows(RowReading& reading, int upTo) {
    QSqlQuery& query = reading.query;
    const ReadLimits& limits = reading.limits;
    const int width = reading.columns.count();
    const auto tooMuchText = [&] {
        return limits.characters >= 0 && reading.characters > limits.characters;
    };
    QString tooMuch;
    try {
        while (!reading.ended && (upTo < 0 || reading.rows.recordCount() < upTo)) {
            if (!query.next()) {
                reading.ended = true;
                break;
            }
            if (limits.rows >= 0 && reading.rows.recordCount() >= limits.rows) {
                tooMuch = QStringLiteral("The query gives more than %L1 rows, more than can be read at once.")
                              .arg(limits.rows);
                break;
            }
            for (int i = 0; i < width; ++i) {
                // A binary value too large is refused before it is decoded.
                reading.characters += std::max<qint64>(0, reading.columns.binarySize(query, i));
                if (tooMuchText())
                    break;
                QVariant value = reading.columns.read(query, i);
                if (limits.characters >= 0) {
                    const int type = value.metaType().id();
                    if (type == QMetaType::QString)
                        reading.characters += value.toString().size();  // shared, not copied
                    else if (type == QMetaType::QByteArray && reading.columns.binarySize(query, i) < 0)
                        reading.characters += value.toByteArray().size();
                }
                reading.rows.appendValue(std::move(value));
            }
            if (tooMuchText()) {
                tooMuch = QStringLiteral("The query gives more than %L1 characters of text, more than can be "
                                         "read at once.")
                              .arg(limits.characters);
                break;
            }
            reading.rows.finishRow();
        }
    } catch (const std::bad_alloc&) {
        tooMuch = outOfMemoryError().description();
    }
    if (!tooMuch.isEmpty()) {
        reading.rows = Recordset();
        stopReading(reading, tooMuch);
        failWith(inv::Error(-1, kSource, tooMuch));
    }
    if (reading.ended && query.lastError().isValid())
        fail(query.lastError(), reading.sql);
}

void Connection::stopReading(RowReading& reading, const QString& why) {
    if (!reading.ended && settings_.backend == Backend::PostgreSQL) {
        postgres::cancelRunning(database_);
        if (transactionDepth_ > 0 && !doom_)
            doom_ = Doom{savepointDepth_, inv::ErrorKind::General, why};
    }
    reading.query.finish();
}

QSqlQuery Connection::startQuery(const QString& sql, const Params& params) {
    prepareToRun();
    // PostgreSQL runs a statement without values as given, several of them too: the check
    // prepares the very text that runs.
    QString text;
    QSqlError refused;
    if (settings_.backend == Backend::PostgreSQL) {
        text = postgres::numberedMarks(sql);
        refused = postgres::checkQuery(database_, text);
    } else {
        refused = sqlite::firstStatement(database_, sql, text);
    }
    if (refused.isValid())
        fail(refused, sql);
    return run(text, params);
}

Recordset Connection::readQuery(const QString& sql, const Params& params, const ReadLimits& limits) {
    QSqlQuery query = startQuery(sql, params);
    return readAll(query, sql, limits);
}

Recordset Connection::open(const QString& sql, const Params& params) {
    QSqlQuery query = run(sql, params);
    Recordset rows = readAll(query, sql);
    release(std::move(query), sql, int(params.size()));
    return rows;
}

Cursor Connection::stream(const QString& sql, const Params& params) {
    auto query = std::make_unique<QSqlQuery>(run(sql, params));
    return Cursor(*this, std::move(query), sql, int(params.size()));
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    const Recordset rs = open(sql, params);
    return rs.isEmpty() || rs.fieldCount() == 0 ? QVariant() : rs.value(0);
}

QDateTime Connection::serverNow() {
    const Recordset rs = open(QStringLiteral("SELECT %1 AS CurDate").arg(dialect_.now()));
    return rs.dateTime(QStringLiteral("CurDate"));
}

QStringList Connection::scriptStatements(const QString& statements) {
    // Split at semicolons that end a line; DDL files keep one statement per block.
    QStringList found;
    QString current;
    const QStringList lines = statements.split('\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + '\n';
        if (trimmed.endsWith(';') || &line == &lines.last()) {
            QString statement = current.trimmed();
            if (statement.endsWith(';'))
                statement.chop(1);
            current.clear();
            if (!statement.isEmpty())
                found << statement;
        }
    }
    return found;
}

void Connection::executeScript(const QString& statements) {
    for (const QString& statement : scriptStatements(statements))
        exec(statement);
}

void Connection::refreshStatistics() {
    const QString statements = dialect_.refreshStatistics();
    if (statements.isEmpty())
        return;
    // In a unit of work of its own, which waits its turn to write: alone, SQLite's refresh would
    // ask to write only once it has read, and be refused at once while another workstation writes.
    Transaction refresh(*this);
    executeScript(statements);
    refresh.commit();
}

void Connection::copyRows(const QString& table, const QStringList& columns, const QByteArray& rows) {
    prepareToRun();
    const QString statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", ")));
    const QSqlError error = postgres::copyIn(database_, statement.toUtf8(), rows);
    if (error.isValid())
        fail(error, statement);
}

void Connection::beginTransaction() {
    if (transactionDepth_ > 0) {
        ensureReady();
        ++transactionDepth_;
        return;
    }
    // Its BEGIN found each file still the one first opened at its name: work saved into another (or
    // into one moved away) would be lost to the other workstations.
    exec(dialect_.beginTransaction());
    transactionDepth_ = 1;
    // Whatever fails from here on, the unit of work is undone and the connection left usable.
    try {
        readSqliteSchema();  // while the transaction lasts, no other connection changes it
    } catch (...) {
        rollbackOnServer();
        endTransaction();
        throw;
    }
}

void Connection::endTransaction() {
    transactionDepth_ = 0;
    schemaChangedInWork_ = false;
    savepointDepth_ = 0;
    doom_.reset();
    failedStatements_.clear();
}

void Connection::commitTransaction() {
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    if (doom_) {
        const Doom doom = *doom_;
        rollbackOnServer();
        endTransaction();
        throw doomedError(QStringLiteral("The work was undone because a part of it failed: %1"), doom);
    }
    if (savepointDepth_ > 0 || cursorOpen_) {
        rollbackOnServer();
        endTransaction();
        throw inv::Error(-1, kSource,
                         QStringLiteral("The work was undone: it was committed while a step or a "
                                        "streamed read of it was still open."));
    }
    try {
        // The files are checked again as the work is saved: one replaced meanwhile gets nothing.
        confirmSqliteFiles();
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackOnServer();
        endTransaction();
        throw;
    }
    endTransaction();
}

void Connection::rollbackTransaction() {
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        if (!doom_)
            doom_ = Doom{savepointDepth_, inv::ErrorKind::General,
                         QStringLiteral("a part of the work did not finish.")};
        return;
    }
    rollbackOnServer();
    endTransaction();
}

void Connection::rollbackOnServer() {
    schemaUndone();
    // A dropped connection has nothing left to roll back.
    if (database_.isOpen())
        database_.exec(QStringLiteral("ROLLBACK"));
}

int Connection::openSavepoint() {
    if (transactionDepth_ == 0)
        throw inv::Error(-1, kSource, QStringLiteral("A savepoint needs an open transaction."));
    exec(QStringLiteral("SAVEPOINT %1").arg(savepointName(savepointDepth_ + 1)));
    return ++savepointDepth_;
}

void Connection::releaseSavepoint(int level) {
    if (doom_ && doom_->level >= level) {
        const Doom doom = *doom_;
        rollbackToSavepoint(level);
        throw doomedError(QStringLiteral("The step was undone because a part of it failed: %1"), doom);
    }
    exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(savepointName(level)));
    savepointDepth_ = level - 1;
}

void Connection::rollbackToSavepoint(int level) {
    if (transactionDepth_ == 0 || level > savepointDepth_)
        return;  // the transaction has ended already
    schemaUndone();
    const QString name = savepointName(level);
    QSqlQuery query(database_);
    if (!database_.isOpen() || !query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name)) ||
        !query.exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(name))) {
        // The step could not be undone: the whole unit of work is lost.
        if (!doom_)
            doom_ = Doom{0, inv::ErrorKind::General, query.lastError().text()};
        doom_->level = 0;
        return;
    }
    savepointDepth_ = level - 1;
    if (doom_ && doom_->level >= level) {
        doom_.reset();
        failedStatements_.clear();
    }
}

int Connection::beginReadOnly(bool& ownTransaction) {
    ownTransaction = false;
    prepareToRun();
    int level = 0;
    if (transactionDepth_ > 0) {
        level = openSavepoint();
    } else if (settings_.backend == Backend::PostgreSQL) {
        exec(QStringLiteral("BEGIN READ ONLY"));
        transactionDepth_ = 1;
        ownTransaction = true;
    }
    try {
        if (settings_.backend == Backend::PostgreSQL) {
            if (!ownTransaction)
                exec(QStringLiteral("SET TRANSACTION READ ONLY"));
            // With no more than the right to read the tables: no server function that acts
            // outside them (ending sessions, reading files) is left. The role cannot be changed
            // back within a statement: the right to call set_config is not the reader's.
            if (open(QStringLiteral("SELECT set_config('role', reader.rolname, true) FROM (%1) AS reader")
                         .arg(ReadOnlyReads::readerRoleQuery()))
                    .isEmpty())
                throw ReadOnlyReads::missingReader(settings_);
        } else {
            sqlite::allowReadsOnly(database_, true);
            // PostgreSQL stops a statement at the session's statement_timeout.
            readsDeadline_ = QDeadlineTimer(std::chrono::seconds(commandTimeout_));
            sqlite::stopAt(database_, &readsDeadline_);
        }
    } catch (...) {
        endReadOnly(level, ownTransaction);
        throw;
    }
    return level;
}

void Connection::endReadOnly(int savepointLevel, bool ownTransaction) {
    if (settings_.backend == Backend::SQLite) {
        sqlite::stopAt(database_, nullptr);
        sqlite::allowReadsOnly(database_, false);
    }
    // The step is undone whatever it did: that ends its read-only mode and role on PostgreSQL.
    if (savepointLevel > 0)
        rollbackToSavepoint(savepointLevel);
    if (ownTransaction && transactionDepth_ > 0) {
        rollbackOnServer();
        endTransaction();
    }
    // A lock the reads took for the session would outlast them, and hold up the other
    // workstations that take it for their numbering; the program keeps none of its own.
    if (settings_.backend == Backend::PostgreSQL && database_.isOpen() && !doom_)
        exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.beginTransaction();
}

Transaction::~Transaction() {
    if (!done_)
        connection_.rollbackTransaction();
}

void Transaction::commit() {
    done_ = true;
    connection_.commitTransaction();
}

}  // namespace db
