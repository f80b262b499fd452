#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

// What the PostgreSQL backend needs beyond Qt's driver, through libpq.
namespace db::postgres {

// A libpq connection string as libpq's own parser reads it (keyword=value pairs, or a
// postgresql:// or postgres:// URI with its query).
struct ConnectionString {
    std::vector<std::pair<QString, QString>> keywords;  // with their values, in libpq's order
    // Why libpq does not take the text, in its words, any password the text carries written as
    // "***"; empty when it takes it.
    QString refusal;
};
ConnectionString readConnectionString(const QString& text);
// The environment variable libpq reads a keyword's value from when no connection string gives
// it ("PGHOST" for "host"); empty for a keyword it reads from none.
QByteArray keywordVariable(const QString& keyword);

// Runs `statement` (a COPY ... FROM STDIN) on the connection and sends it `rows` in COPY's text
// form. Returns the server's error, or an invalid QSqlError when every row was written.
QSqlError copyIn(const QSqlDatabase& database, const QByteArray& statement, const QByteArray& rows);

// The statement with the driver's "?" marks numbered $1, $2, ... as the driver numbers them
// (outside quoted texts and names), so that what checkQuery sees is what the driver sends.
QString numberedMarks(const QString& sql);

// Prepares `sql` (marks numbered) as the server's unnamed statement, through the protocol that
// holds one command only. Returns the server's error, an error of kind ReadOnly when the
// statement gives no rows (it is no query), or an invalid QSqlError for one query.
QSqlError checkQuery(const QSqlDatabase& database, const QString& sql);

// Keeps what the server says beside a statement's result (its warnings and notices, which may quote
// what the statement read) from being printed, as libpq does on standard error.
void dropNotices(const QSqlDatabase& database);

// Reads and drops what the server still sends for the last statement (its closing result, rows
// not read), so that the connection is idle again, as freeing the statement would leave it.
void discardResults(const QSqlDatabase& database);

// Asks the server to stop the statement running on the connection (a result read only in part,
// which the driver would otherwise fetch to its end).
void cancelRunning(const QSqlDatabase& database);

// The bytes of the binary value in the column of the query's current row as the server sent it,
// before the driver decodes it; -1 for a column of another type.
qint64 binarySize(const QSqlQuery& query, int column);
// The bytes the server sent for the value in the column of the query's current row (a binary
// value's once decoded).
qint64 storedLength(const QSqlQuery& query, int column);

}  // namespace db::postgres
