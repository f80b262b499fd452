#include "platform/db/PostgresSupport.h"

#include "platform/db/DriverHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <libpq-fe.h>

namespace db::postgres {

namespace {

QSqlError errorOf(const PGresult* result, PGconn* connection) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    // No state means the connection itself failed, as the driver reports a lost connection.
    return QSqlError(QStringLiteral("COPY failed"), text,
                     state ? QSqlError::StatementError : QSqlError::ConnectionError,
                     QString::fromLatin1(state ? state : ""));
}

}  // namespace

QSqlError copyIn(const QSqlDatabase& database, const QByteArray& statement, const QByteArray& rows) {
    // Qt names the handle's type by the struct behind libpq's PGconn.
    PGconn* connection = driverHandle<PGconn>(database.driver()->handle(), "pg_conn*");
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        return QSqlError(QStringLiteral("COPY failed"),
                         QStringLiteral("The connection is not ready for a COPY."), QSqlError::ConnectionError);
    PGresult* start = PQexec(connection, statement.constData());
    if (PQresultStatus(start) != PGRES_COPY_IN) {
        const QSqlError error = errorOf(start, connection);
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
            error = errorOf(result, connection);
        PQclear(result);
    }
    return error;
}

}  // namespace db::postgres
