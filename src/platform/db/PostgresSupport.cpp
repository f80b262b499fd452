#include "platform/db/PostgresSupport.h"

#include "platform/db/DriverHandle.h"
#include "platform/db/Placeholders.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <libpq-fe.h>
#include <cstring>

namespace db::postgres {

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

qint64 binarySize(const QSqlQuery& query, int column) {
    constexpr Oid kBytea = 17;
    const PGresult* result = driverHandle<PGresult>(query.result()->handle(), "PGresult*");
    // A query read forward holds its current row alone.
    const int row = query.isForwardOnly() ? 0 : query.at();
    if (!result || row < 0 || row >= PQntuples(result) || PQftype(result, column) != kBytea)
        return -1;
    if (PQgetisnull(result, row, column))
        return 0;
    // The hex form: "\x" and two digits a byte.
    const char* sent = PQgetvalue(result, row, column);
    const qint64 length = PQgetlength(result, row, column);
    return length >= 2 && std::strncmp(sent, "\\x", 2) == 0 ? (length - 2) / 2 : length;
}

}  // namespace db::postgres
