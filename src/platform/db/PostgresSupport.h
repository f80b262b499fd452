#pragma once

#include <QByteArray>
#include <QSqlError>

class QSqlDatabase;

// What the PostgreSQL backend needs beyond Qt's driver, through libpq.
namespace db::postgres {

// Runs `statement` (a COPY ... FROM STDIN) on the connection and sends it `rows` in COPY's text
// form. Returns the server's error, or an invalid QSqlError when every row was written.
QSqlError copyIn(const QSqlDatabase& database, const QByteArray& statement, const QByteArray& rows);

}  // namespace db::postgres
