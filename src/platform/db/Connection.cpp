#include "platform/db/Connection.h"

#include "platform/core/Error.h"
#include "platform/db/ProcedureRegistry.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

namespace db {

namespace {

QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("inventory-%1").arg(++counter);
}

// Dates are kept in one form: a QDate binds as midnight of that day, an invalid date as null
// (not as empty text); flags bind as 0/1.
QVariant boundValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return !value.toDate().isValid() ? QVariant(QMetaType(QMetaType::QDateTime))
                                         : QVariant(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? value : QVariant(QMetaType(QMetaType::QDateTime));
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

QString firstWords(const QString& sql) {
    const QStringList words = sql.simplified().split(' ');
    return words.mid(0, 6).join(' ');
}

QString attachedPath(const QString& mainPath, const QString& part) {
    if (mainPath == QLatin1String(":memory:"))
        return mainPath;
    const QFileInfo info(mainPath);
    return info.dir().filePath(info.completeBaseName() + '.' + part + ".db");
}

}  // namespace

Connection::Connection(const ConnectionSettings& settings)
    : settings_(settings), dialect_(settings.backend), name_(uniqueConnectionName()) {
    database_ = settings.addQtDatabase(name_);
    if (settings.backend == Backend::SQLite)
        database_.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(commandTimeout_ * 1000));
    if (!database_.open()) {
        const QString text = database_.lastError().text();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("Cannot open the database %1: %2")
                             .arg(settings.displayName(), text));
    }
    configureSession();
}

Connection::~Connection() {
    if (transactionDepth_ > 0)
        database_.exec(QStringLiteral("ROLLBACK"));
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::configureSession() {
    if (settings_.backend == Backend::SQLite) {
        executeScript(QStringLiteral("PRAGMA journal_mode=WAL"));
        for (const QString& part : {QStringLiteral("Password"), QStringLiteral("FixedAsset")})
            execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(part),
                    {attachedPath(settings_.sqlitePath, part)});
    } else {
        // Bound date-times travel as UTC: the session must share the workstation's zone.
        execute(QStringLiteral("SELECT set_config('TimeZone', ?, false)"),
                {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
        executeScript(QStringLiteral("SET client_min_messages = warning"));
    }
    setCommandTimeout(commandTimeout_);
}

void Connection::setCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    if (settings_.backend == Backend::SQLite)
        executeScript(QStringLiteral("PRAGMA busy_timeout = %1").arg(seconds * 1000));
    else
        execute(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                {QString::number(seconds * 1000)});
}

QString Connection::serverName() const {
    return settings_.backend == Backend::SQLite ? QFileInfo(settings_.sqlitePath).fileName()
                                                : settings_.host;
}

void Connection::fail(const QSqlError& error, const QString& sql) const {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    throw inv::Error(numeric ? code : -1, QStringLiteral("Database"),
                     QStringLiteral("%1 [%2 ...]").arg(text, firstWords(sql)));
}

QSqlQuery Connection::run(const QString& sql, const Params& params) {
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (params.isEmpty()) {
        if (!query.exec(sql))
            fail(query.lastError(), sql);
        return query;
    }
    if (!query.prepare(sql))
        fail(query.lastError(), sql);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, boundValue(params[i]));
    if (!query.exec())
        fail(query.lastError(), sql);
    return query;
}

int Connection::execute(const QString& sql, const Params& params) {
    QSqlQuery query = run(sql, params);
    return query.numRowsAffected();
}

Recordset Connection::open(const QString& sql, const Params& params) {
    QSqlQuery query = run(sql, params);
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    Recordset result(columns);
    result.setSourceSql(sql);
    const int width = columns.size();
    const bool datesAsText = settings_.backend == Backend::SQLite;
    while (query.next()) {
        for (int i = 0; i < width; ++i)
            result.appendValue(datesAsText ? normalisedValue(query.value(i)) : query.value(i));
        result.finishRow();
    }
    if (query.lastError().isValid())
        fail(query.lastError(), sql);
    return result;
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    const Recordset rs = open(sql, params);
    return rs.isEmpty() || rs.fieldCount() == 0 ? QVariant() : rs.value(0);
}

Recordset Connection::call(const QString& procedure, const Params& args) {
    const auto body = ProcedureRegistry::instance().find(procedure);
    if (!body)
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return body(*this, args);
}

QDateTime Connection::serverNow() {
    const Recordset rs = open(QStringLiteral("SELECT %1 AS CurDate").arg(dialect_.now()));
    return rs.dateTime(QStringLiteral("CurDate"));
}

void Connection::executeScript(const QString& statements) {
    // Split at semicolons that end a line; DDL files keep one statement per block.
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
            if (statement.isEmpty())
                continue;
            QSqlQuery query(database_);
            if (!query.exec(statement))
                fail(query.lastError(), statement);
        }
    }
}

void Connection::beginTransaction() {
    if (transactionDepth_++ > 0)
        return;
    rollbackOnly_ = false;
    try {
        executeScript(dialect_.beginTransaction());
    } catch (...) {
        transactionDepth_ = 0;
        throw;
    }
}

void Connection::commitTransaction() {
    if (--transactionDepth_ > 0)
        return;
    if (rollbackOnly_) {
        executeScript(QStringLiteral("ROLLBACK"));
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The work was undone because a part of it failed."));
    }
    try {
        executeScript(QStringLiteral("COMMIT"));
    } catch (...) {
        database_.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Connection::rollbackTransaction() {
    if (--transactionDepth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    database_.exec(QStringLiteral("ROLLBACK"));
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
