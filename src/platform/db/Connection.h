#pragma once

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Dialect.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFilesInUse.h"
#include "platform/db/SqliteSupport.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class QSqlError;

namespace db::sqlite {
class FoldAtRest;
}

namespace db {

using Params = QVariantList;

// A query's text with its values, built in one place and run by Connection::open (a benchmark
// runs the same text bare).
struct Query {
    QString sql;
    Params params;
};

// How much one query given from outside may give (ReadOnlyReads::open). -1: no limit.
struct ReadLimits {
    int rows = -1;           // more rows fail with a plain message
    qint64 characters = -1;  // more characters of text in all (bytes of binary values) fail so too
};

class PausedRead;
struct RowReading;

// One open database connection: the program's stand-in for the ADO connection that the
// sign-on component hands over. Every value reaches SQL as a bound parameter ("?"); on PostgreSQL
// a statement with values stays prepared for the next run of its text (PreparedStatements.h).
// Not copyable; use it from the thread that opened it.
//
// Values bind in one form on both backends: a QDateTime (any zone or offset) as the
// workstation's local time, a QDate as its midnight, an invalid date as null, a bool as 0/1, an
// inv::Decimal exactly. Failures throw inv::Error with the driver's own number and an
// inv::ErrorKind that is the same on both backends.
//
// Inside a transaction a failed statement dooms the unit of work, whether or not the caller
// catches the error: later statements are refused and commit() throws after rolling back
// (PostgreSQL would otherwise report a silent rollback as a commit, and SQLite would keep the
// half that worked). A step that may fail softly runs inside a db::Savepoint.
//
// While a Cursor streams rows, or a PausedRead holds the rest of its rows, the connection runs
// nothing else (PostgreSQL would cut the stream short): finish reading, or drop the cursor,
// first.
//
// A failure is told in a plain sentence (DatabaseError.h: failureMessage); the statement and
// the driver's own words go to the workstation's log (platform/core/ErrorLog.h). A connection
// the server dropped (restarted, or the session ended) fails the statement that meets it with
// inv::ErrorKind::Connection, and is opened again, with the settings and password it was
// first opened with, before the next statement outside a transaction.
class Connection {
public:
    // Opening never makes a database, but where asked to: an SQLite database's files are then
    // made where none stands (init and the first-run window).
    enum class Making { Never, WhereMissing };

    explicit Connection(const ConnectionSettings& settings, Making making = Making::Never);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement; returns the number of rows it touched.
    int execute(const QString& sql, const Params& params = {});
    // Runs a query and reads every row into a client-side snapshot. For small results.
    Recordset open(const QString& sql, const Params& params = {});
    Recordset open(const Query& query) { return open(query.sql, query.params); }
    // Runs a query whose rows are read forward, one at a time, without holding the result in
    // memory: for large results (stock card, reports, recompute).
    Cursor stream(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});

    // Seconds a statement may run (or wait for a lock) before it fails.
    int commandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int seconds);

    // The server's clock.
    QDateTime serverNow();

    // Private copies of shared tables (makePrivateCopy) live as long as the session that made
    // them: after a lost connection the session opened again has none, and the shared name
    // reads the shared table.
    void notePrivateCopy() { privateCopySession_ = session_; }
    bool privateCopiesLost() const {
        return privateCopySession_ != 0 && (privateCopySession_ != session_ || !database_.isOpen());
    }

    const Dialect& dialect() const { return dialect_; }
    const ConnectionSettings& settings() const { return settings_; }
    QString serverName() const;
    bool inTransaction() const { return transactionDepth_ > 0; }
    // SQLite: whether the fold of this connection's commits into the database's files is still to
    // come (the workstation has not come to rest since, or a reader held it back).
    bool foldOwed() const;

    // Statements with no parameters, run as plain text (DDL cannot be prepared on PostgreSQL).
    void executeScript(const QString& statements);
    // The statements of a script as executeScript runs them: split at semicolons that end a line,
    // comment lines left out.
    static QStringList scriptStatements(const QString& statements);
    // After bulk work: the planner statistics that need it refreshed (Dialect::refreshStatistics).
    // Done as well when the connection closes.
    void refreshStatistics();

    // SQLite, for a database just made: refuses (inv::Error) when a name of its files no longer
    // leads to the file made and opened there (a link, or another file, put at it since), naming
    // it. Nothing for PostgreSQL.
    void refuseFilesTakenWhileMade();

    // PostgreSQL: writes rows given in COPY's text form into the named columns of a table, in
    // one COPY (db::BulkInsert).
    void copyRows(const QString& table, const QStringList& columns, const QByteArray& rows);

    // The employee code of the user signed on over this connection (the sign-on component sets
    // it; empty on the database tool's own connections). Saves check this user's rights.
    const QString& signedOnUser() const { return signedOnUser_; }
    void setSignedOnUser(const QString& employeeCode) { signedOnUser_ = employeeCode; }

private:
    friend class Transaction;
    friend class Savepoint;
    friend class Cursor;
    friend class Statement;
    friend class ReadOnlyReads;
    friend class PausedRead;

    // The first failure inside the current transaction, and the savepoint depth it happened at
    // (0: outside every savepoint, so it dooms the whole transaction).
    struct Doom {
        int level = 0;
        inv::ErrorKind kind = inv::ErrorKind::General;
        QString description;
    };

    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void endTransaction();
    int openSavepoint();
    void releaseSavepoint(int level);
    void rollbackToSavepoint(int level);

    // Throws when the connection may not run a statement now: a cursor is still open, or the
    // transaction is doomed.
    void ensureReady() const;
    // ensureReady, then opens a dropped connection again when no unit of work is open on it.
    void prepareToRun();
    // A statement of the connection's own changed the schema: every kept statement is stale, and
    // one kept from now on is stale again if the unit of work is undone (schemaUndone).
    void schemaChangedHere();
    // At a rollback (of the unit of work or of a step of it).
    void schemaUndone();
    // SQLite, as a transaction begins: the schema as the transaction's state of the files holds it
    // is read before a statement of it is prepared (sqlite::SchemaSnapshot).
    void readSqliteSchema();
    // Opens the Qt database and sets up the session; throws inv::ErrorKind::Connection (or
    // ReadOnly, for an SQLite file the user may not write) with the database closed again. A
    // session whose user can do more than the program's role is refused first of all
    // (refuseMoreThanTheProgramsRole), closed again too. An SQLite database is opened only where
    // its files stand (and, once opened, only at the main file it first opened), unless it is
    // being made.
    void openSession();
    // SQLite: the file just opened as the schema ("main", a part's name) at path is the one these
    // settings first opened there, or is taken as it; refused by name otherwise.
    void confirmSqliteFile(const QString& schema, const QString& path);
    // The same for every file the connection has open.
    void confirmSqliteFiles();
    std::optional<FileIdentity> firstOpened(const QString& schema) const;
    // A read-only stretch (ReadOnlyReads): returns the savepoint level it opened (0: none).
    int beginReadOnly(bool& ownTransaction);
    void endReadOnly(int savepointLevel, bool ownTransaction);
    // One query given from outside, inside a read-only stretch: refused unless it is one
    // statement, sent alone; read within the limits.
    Recordset readQuery(const QString& sql, const Params& params, const ReadLimits& limits);
    // The same query run, its rows left to readRows.
    QSqlQuery startQuery(const QString& sql, const Params& params);
    // Reads rows into reading.rows until it holds upTo of them (-1: to the end). A result beyond
    // the limits, or beyond the workstation's memory, stops the statement and fails plainly.
    void readRows(RowReading& reading, int upTo);
    // Stops a statement whose rows are not all read: PostgreSQL would otherwise send the rest
    // (maybe without end) for the driver to skip. The statement it cancels fails the transaction,
    // for the reason given.
    void stopReading(RowReading& reading,
                     const QString& why = QStringLiteral("a read was stopped before its last row."));
    static inv::Error doomedError(const QString& what, const Doom& doom);
    QSqlQuery newQuery() const;
    void bind(QSqlQuery& query, const Params& params);
    // Runs a statement; one with values through the query kept prepared for its text, if any.
    QSqlQuery run(const QString& sql, const Params& params);
    // A query run to its end without fault: finished, and kept prepared for its text if it has
    // values.
    void release(QSqlQuery&& query, const QString& sql, int values);
    Recordset readAll(QSqlQuery& query, const QString& sql, const ReadLimits& limits = {});
    // Turns a driver failure into inv::Error and, inside a transaction, dooms it.
    [[noreturn]] void fail(const QSqlError& error, const QString& sql, const Params& params = {});
    // The same for a prepared statement that failed, which is then freed as dropStatement does.
    [[noreturn]] void failStatement(QSqlQuery& query, const QString& sql, const Params& params = {});
    // Frees a prepared statement: now, or after the rollback when the transaction has failed
    // (PostgreSQL refuses to free it inside a failed transaction, and the driver says so aloud).
    void dropStatement(QSqlQuery&& query);
    // A statement whose row was beyond the workstation's memory: stopped, and told plainly.
    [[noreturn]] void failOutOfMemory(QSqlQuery& query);
    // Throws the error; inside a transaction it dooms it first.
    [[noreturn]] void failWith(const inv::Error& error);
    void rollbackOnServer();
    // The server ended the session: its statements are let go without a call to it, and the
    // connection is left closed, to be opened again before the next statement.
    void letGoOfLostSession();
    void exec(const QString& statement);
    void configureSession(bool beingMade);
    void closeDatabase();

    ConnectionSettings settings_;
    Dialect dialect_;
    QString name_;
    QSqlDatabase database_;
    PreparedStatements prepared_;
    sqlite::SnapshotStatements snapshotStatements_;
    Making making_;  // until the first session has opened
    std::optional<sqlite::DatabaseInUse> sqliteInUse_;
    std::unique_ptr<sqlite::FoldAtRest> foldAtRest_;  // SQLite: set up with the session
    bool schemaChangedInWork_ = false;  // by a statement of the open unit of work
    int commandTimeout_ = 120;
    int transactionDepth_ = 0;
    int savepointDepth_ = 0;
    std::optional<Doom> doom_;
    std::vector<QSqlQuery> failedStatements_;  // freed at the rollback
    bool cursorOpen_ = false;
    PausedRead* pausedRead_ = nullptr;  // let go when the connection closes
    QDeadlineTimer readsDeadline_;  // SQLite: when a read-only stretch's statements stop
    QString signedOnUser_;
    int session_ = 0;  // counts the sessions opened
    int privateCopySession_ = 0;
};

// A unit of work: begins on construction, rolls back unless commit() was called. Nested
// transactions join the outermost; a nested one left without commit dooms the whole unit.
// commit() throws, after rolling everything back, when any statement of the unit failed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace db
