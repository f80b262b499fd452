#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>

class QDeadlineTimer;
class QSqlDatabase;
class QSqlQuery;

// What the SQLite backend needs beyond Qt's driver, through SQLite's own interface.
namespace db::sqlite {

// The schema versions of the connection's files, as they stand: they differ from those read
// before when a schema changed since (by this connection or another).
QByteArray schemaVersions(const QSqlDatabase& database);

// Reads anew the schema of each file of the connection that another connection changed since it
// was read: the driver takes a statement's columns as SQLite prepared it, and SQLite, finding the
// schema changed as the statement starts, prepares it again with the new columns, beyond what
// the driver made room for.
void loadChangedSchemas(const QSqlDatabase& database);

// Registers the program's SQL functions on an open SQLite connection. inv_lower(text) is the
// Unicode lower case of a text (SQLite's LOWER folds ASCII only); PostgreSQL gets a function
// of the same name with the schema (Dialect::schemaSupport).
void registerFunctions(const QSqlDatabase& database);

// While on, statements prepared on the connection may only read, and not the passwords (the
// Password file) or the access code (db::ReadOnlyReads).
void allowReadsOnly(const QSqlDatabase& database, bool on);

// An error when `sql` holds more than one statement (what follows the first is not only blanks
// and comments), or when the first would read the passwords or the access code while only reads
// are allowed (SQLITE_PERM); an invalid QSqlError otherwise, also when the first fails to prepare
// for another reason (running it tells why). `statement` is then the first statement alone (Qt's driver refuses even a comment
// after it), or all of `sql` when it did not prepare.
QSqlError firstStatement(const QSqlDatabase& database, const QString& sql, QString& statement);

// The attached part, among those `sql` names as a schema ("Password.tbPasswordMain"), whose pages
// SQLite finds damaged, or empty: damage a statement met is told of the file that holds it.
QString damagedPart(const QSqlDatabase& database, const QString& sql);

// While deadline is given, a statement of the connection still running when it expires is
// interrupted (the statement fails with SQLITE_INTERRUPT). The deadline must outlive its use.
void stopAt(const QSqlDatabase& database, const QDeadlineTimer* deadline);

// The declared type of a result column of an executed query ("TIMESTAMP", "VARCHAR(50)"), or
// empty for an expression.
QByteArray declaredType(const QSqlQuery& query, int column);

// The bytes of the text or binary value in the column of the query's current row as SQLite holds
// it (0 for any other value).
qint64 storedLength(const QSqlQuery& query, int column);

}  // namespace db::sqlite
