#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class QDeadlineTimer;
class QSqlDatabase;
class QSqlQuery;

// What the SQLite backend needs beyond Qt's driver, through SQLite's own interface.
namespace db::sqlite {

// The statements that hold a connection's snapshot (SchemaSnapshot), prepared once and kept with
// the connection: preparing them for every query would cost more than the query's own preparing.
// The program reads none of their columns: where SQLite prepares them again for a schema changed
// meanwhile, nothing changes for it. Let go before the connection closes (SQLite keeps open a
// connection that holds a statement).
class SnapshotStatements {
public:
    SnapshotStatements() = default;
    ~SnapshotStatements() { clear(); }
    SnapshotStatements(const SnapshotStatements&) = delete;
    SnapshotStatements& operator=(const SnapshotStatements&) = delete;

    void clear();

private:
    friend class SchemaSnapshot;
    // Runs the statement (prepared at its first run) to its end; false on a failure.
    bool run(sqlite3* handle, sqlite3_stmt*& statement, const QByteArray& text);

    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* check_ = nullptr;
    QByteArray checkText_;  // of check_, which names each file attached when it was prepared
    sqlite3_stmt* commit_ = nullptr;
};

// While held, the connection reads one state of each of its files, and the schema as that state
// holds it: a statement prepared and started meanwhile finds the schema it was prepared for, and
// is not prepared again by SQLite as it starts (the driver takes a statement's columns as SQLite
// first prepared it, and would read the columns of one prepared again, for a schema another
// connection changed in between, beyond what it made room for). Outside a transaction the state
// is held by one of the snapshot's own, which only reads, until release(): a statement started by
// then reads on to its end on the same state. Inside one it lasts to its end. error() tells why no
// state could be read by the statement text() (the statement is then not run).
class SchemaSnapshot {
public:
    SchemaSnapshot(const QSqlDatabase& database, SnapshotStatements& statements);
    ~SchemaSnapshot();
    SchemaSnapshot(const SchemaSnapshot&) = delete;
    SchemaSnapshot& operator=(const SchemaSnapshot&) = delete;

    // Lets the state go (a statement that writes starts from the files' newest state).
    void release();
    const QSqlError& error() const { return error_; }
    const QString& text() const { return text_; }

private:
    void noteError();

    sqlite3* handle_;
    SnapshotStatements& statements_;
    bool began_ = false;
    QString text_;
    QSqlError error_;
};

// Whether a statement begins, past blanks and comments, as a query (SELECT, WITH or VALUES): the
// only statements whose columns a schema changed meanwhile can change (through "*"). Other
// statements are prepared outside a snapshot: some (a pragma of the journal) may not be prepared in
// a transaction.
bool startsAsQuery(const QString& sql);

// Whether a prepared query gives rows, and only reads: it may start on a held state of the files
// (SchemaSnapshot). A write starts from their newest state.
bool readsRows(const QSqlQuery& query);

// The first file the connection has open (its main file, then its parts) whose name no longer
// leads to it: another file, or none, stands there since it was opened. Empty when each is in place.
QString fileMovedAway(const QSqlDatabase& database);

// The file the connection opened as the schema ("main", or a part's name), which its name `path`
// still leads to (SQLite's own account of the file it opened); none when its name leads elsewhere
// now.
std::optional<FileIdentity> openedFile(const QSqlDatabase& database, const QString& schema, const QString& path);

// Whether the name `path` still leads to the file found there as it was opened (openedFile): one
// look at the name, as every statement makes.
bool stillAt(const QString& path, const FileIdentity& opened);

// From now on, closing the connection leaves each file's log as it stands, folded into no file: the
// files it opened may not be the database's own.
void keepLogsAtClose(const QSqlDatabase& database);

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
