#include "platform/db/PostgresSupport.h"

#include "platform/db/DriverHandle.h"
#include "platform/db/HiddenPasswords.h"
#include "platform/db/Placeholders.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <libpq-fe.h>
#include <cstring>

namespace db::postgres {

ConnectionString readConnectionString(const QString& text) {
    char* problem = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.toLocal8Bit().constData(), &problem);
    ConnectionString read;
    if (!options) {
        read.refusal = withPasswordsHidden(QString::fromLocal8Bit(problem).trimmed(), passwordsIn(text));
        PQfreemem(problem);
        return read;
    }
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val)
            read.keywords.emplace_back(QString::fromLatin1(option->keyword), QString::fromLocal8Bit(option->val));
    PQconninfoFree(options);
    return read;
}

QByteArray keywordVariable(const QString& keyword) {
    // libpq's table of keywords, without the defaults that PQconndefaults reads (a service file).
    PQconninfoOption* options = PQconninfoParse("", nullptr);
    QByteArray variable;
    for (const PQconninfoOption* option = options; option && option->keyword; ++option)
        if (keyword == QLatin1String(option->keyword) && option->envvar)
            variable = option->envvar;
    PQconninfoFree(options);
    return variable;
}

namespace {

const QString kCopyFailed = QStringLiteral("COPY failed");
const QString kPrepareFailed = QStringLiteral("Unable to prepare statement");

QSqlError errorOf(const PGresult* result, PGconn* connection, const QString& driverText) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    // No state means the connection itself failed, as the driver reports a lost connection.
    return QSqlError(driverText, text,
                     state ? QSqlError::StatementError : QSqlError::ConnectionError,
                     QString::fromLatin1(state ? state : ""));
}

PGconn* connectionOf(const QSqlDatabase& database) {
    // Qt names the handle's type by the struct behind libpq's PGconn.
    return driverHandle<PGconn>(database.driver()->handle(), "pg_conn*");
}

}  // namespace

QSqlError copyIn(const QSqlDatabase& database, const QByteArray& statement, const QByteArray& rows) {
    PGconn* connection = connectionOf(database);
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        return QSqlError(kCopyFailed, QStringLiteral("The connection is not ready for a COPY."), QSqlError::ConnectionError);
    PGresult* start = PQexec(connection, statement.constData());
    if (PQresultStatus(start) != PGRES_COPY_IN) {
        const QSqlError error = errorOf(start, connection, kCopyFailed);
        PQclear(start);
        return error;
    }
    PQclear(start);
    const bool sent = PQputCopyData(connection, rows.constData(), int(rows.size())) == 1;
    PQputCopyEnd(connection, sent ? nullptr : "the rows could not be sent");
    // The COPY's outcome, then nothing: the connection is idle again for the driver.
    QSqlError error;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !error.isValid())
            error = errorOf(result, connection, kCopyFailed);
        PQclear(result);
    }
    return error;
}

QString numberedMarks(const QString& sql) {
    QString numbered = sql;
    const std::vector<qsizetype> marks = placeholders(sql);
    // From the last mark back, so that the earlier positions still hold.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark)
        numbered.replace(*mark, 1, QLatin1Char('$') + QString::number(int(mark.base() - marks.begin())));
    return numbered;
}

QSqlError checkQuery(const QSqlDatabase& database, const QString& sql) {
    PGconn* connection = connectionOf(database);
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        return QSqlError(kPrepareFailed,
                         QStringLiteral("The connection is not ready for a statement."), QSqlError::ConnectionError);
    PGresult* prepared = PQprepare(connection, "", sql.toUtf8().constData(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    QSqlError error = ok ? QSqlError() : errorOf(prepared, connection, kPrepareFailed);
    PQclear(prepared);
    if (!ok)
        return error;
    PGresult* described = PQdescribePrepared(connection, "");
    if (PQresultStatus(described) != PGRES_COMMAND_OK)
        error = errorOf(described, connection, kPrepareFailed);
    else if (PQnfields(described) == 0)
        // A statement without rows (SET, DO, COMMIT, ...) is no read; told as the server tells a
        // write refused in a read-only transaction.
        error = QSqlError(kPrepareFailed,
                          QStringLiteral("The statement gives no rows: it is not a query."),
                          QSqlError::StatementError, QStringLiteral("25006"));
    PQclear(described);
    return error;
}

void dropNotices(const QSqlDatabase& database) {
    if (PGconn* connection = connectionOf(database))
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
}

void discardResults(const QSqlDatabase& database) {
    if (PGconn* connection = connectionOf(database))
        while (PGresult* result = PQgetResult(connection))
            PQclear(result);
}

void cancelRunning(const QSqlDatabase& database) {
    PGconn* connection = connectionOf(database);
    if (!connection)
        return;
    if (PGcancel* cancel = PQgetCancel(connection)) {
        char problem[256];
        PQcancel(cancel, problem, int(sizeof problem));
        PQfreeCancel(cancel);
    }
}

namespace {

// The query's current row in the driver's result, or null.
const PGresult* currentRow(const QSqlQuery& query, int& row) {
    const PGresult* result = driverHandle<PGresult>(query.result()->handle(), "pg_result*");
    // A query read forward holds its current row alone.
    row = query.isForwardOnly() ? 0 : query.at();
    return result && row >= 0 && row < PQntuples(result) ? result : nullptr;
}

}  // namespace

qint64 binarySize(const QSqlQuery& query, int column) {
    constexpr Oid kBytea = 17;
    int row = 0;
    const PGresult* result = currentRow(query, row);
    if (!result || PQftype(result, column) != kBytea)
        return -1;
    if (PQgetisnull(result, row, column))
        return 0;
    const char* sent = PQgetvalue(result, row, column);
    const qint64 length = PQgetlength(result, row, column);
    // The hex form: "\x" and two digits a byte.
    if (length >= 2 && std::strncmp(sent, "\\x", 2) == 0)
        return (length - 2) / 2;
    // The escape form, which the driver asks for: "\\" and "\ooo" (three octal digits) a byte.
    qint64 bytes = 0;
    for (qint64 i = 0; i < length; ++bytes)
        i += sent[i] != '\\' ? 1 : sent[i + 1] == '\\' ? 2 : 4;
    return bytes;
}

qint64 storedLength(const QSqlQuery& query, int column) {
    const qint64 binary = binarySize(query, column);
    if (binary >= 0)
        return binary;
    int row = 0;
    const PGresult* result = currentRow(query, row);
    return result ? PQgetlength(result, row, column) : 0;
}

}  // namespace db::postgres
