#pragma once

#include "platform/db/ConnectionSettings.h"
#include "platform/db/FieldValue.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db {

// How a column of rows bound as one value is read (Dialect::rowsFromJson).
enum class JsonType {
    Text,      // SQLite: the value as the JSON holds it
    Number,    // exact (PostgreSQL: NUMERIC)
    Integer,
    DateTime,  // in the stored form
};

struct JsonColumn {
    QString name;
    JsonType type;
};

// The few SQL forms that differ between SQLite and PostgreSQL. Everything else is written
// once, in the portable subset; no other code asks which backend it runs on.
class Dialect {
public:
    explicit Dialect(Backend backend) : backend_(backend) {}

    // The server's clock as an SQL expression (local time of the session).
    QString now() const;
    // dateExpr shifted by amountExpr units; unit is "day", "month" or "year".
    QString addToDate(const QString& dateExpr, const QString& amountExpr, const QString& unit) const;
    // The date part of a date-time expression, at midnight.
    QString dateOnly(const QString& dateExpr) const;
    // Whole years and months of a date expression as integers.
    QString yearOf(const QString& dateExpr) const;
    QString monthOf(const QString& dateExpr) const;

    // Case-insensitive comparisons fold both sides with inv_lower, the Unicode lower case
    // (SQLite's own LOWER and LIKE fold ASCII only), so "niño" finds "Niño Syrup" on both
    // backends. Case-insensitive pattern match of an expression against a bound pattern
    // (use startsWithPattern, containsPattern or escapeLike for the value).
    QString likeInsensitive(const QString& expr) const;
    // Case-insensitive equality with a bound value.
    QString equalsInsensitive(const QString& expr) const;
    // User text made to match itself in LIKE: %, _ and the escape character are escaped.
    static QString escapeLike(const QString& text);
    static QString startsWithPattern(const QString& text) { return escapeLike(text) + '%'; }
    static QString containsPattern(const QString& text) { return '%' + escapeLike(text) + '%'; }
    // Case-insensitive "expr starts with the user's text" (no wildcards: %, _ and quotes match
    // themselves), as a range that an index on (inv_lower(expr) COLLATE "binary") serves on
    // both backends. Bind startsWithParams(text): three values.
    static QString startsWithInsensitive(const QString& expr);
    static QVariantList startsWithParams(const QString& text);

    // "INSERT ... ON CONFLICT (keys) DO UPDATE" with positional parameters for every column,
    // key columns first.
    QString upsert(const QString& table, const QStringList& keyColumns,
                   const QStringList& valueColumns) const;
    // "INSERT INTO table (columns) <select>" of the rows whose keys the table does not hold yet,
    // also when another transaction inserts them meanwhile. The select has a WHERE clause
    // (SQLite would read ON CONFLICT after a join as the join's own).
    QString insertMissing(const QString& table, const QStringList& columns, const QStringList& keyColumns,
                          const QString& select) const;
    // Rows bound as one value (db::BoundRows; SQLite's bulk inserts): one JSON array of rows,
    // each row an array of its values in column order (RowValues.h), read as a table. A SELECT
    // with one '?' that gives one row per element of the array, its columns named and read as
    // given.
    QString rowsFromJson(const std::vector<JsonColumn>& columns) const;
    // Session settings for a connection about to write millions of rows in one transaction
    // (a page cache that holds the growing indexes, memory to sort the indexes made after it).
    QString bulkWriteSettings() const;
    // Settings of every session for speed: SQLite a page cache that holds a large table's
    // working set (its default of 2 MiB has the lists of a large database read pages again and
    // again); PostgreSQL no JIT compiling, whose second or more outweighs what it saves on the
    // short queries of the windows.
    QString sessionSettings() const;
    // The indexes of a table (one bound parameter: its name) that a bulk load may drop and make
    // again afterwards: name and the statement that makes it, leaving out those that keep a
    // key or constraint.
    QString secondaryIndexesQuery() const;
    // Fresh planner statistics of every table after a bulk load (SQLite gathers them only when
    // asked; each index sampled, as SQLite advises, so that it stays quick).
    QString afterBulkLoad() const;
    // Refreshes the planner statistics that SQLite finds missing or stale for the tables this
    // session's queries used (PRAGMA optimize, as SQLite advises when a connection closes and
    // after bulk work); empty on PostgreSQL, whose own upkeep keeps them.
    QString refreshStatistics() const;
    // Suffix of a SELECT that locks the rows it reads until the transaction ends; with an alias,
    // the rows of that table alone (the other side of a join may be no table).
    QString forUpdate(const QString& alias = QString()) const;
    // Statement that opens a write transaction.
    QString beginTransaction() const;
    // Statement run inside a transaction to serialise takers of one named number.
    // Empty when the transaction itself already serialises writers.
    QString lockName() const;
    // Query of one value: the next number of the sequence of that name (code-chosen), which locks
    // nothing until the transaction ends. On SQLite, whose one writer at a time holds it anyway,
    // the sequence is a table of that name with one row, its LastValue.
    QString nextInSequence(const QString& sequence) const;
    // Queries with one bound parameter (a table name) answering whether the table exists
    // (a count) and which columns it has (one row per column, its name first). schema is empty
    // for the inventory tables, else "Password" or "FixedAsset".
    QString tableExistsQuery(const QString& schema = QString()) const;
    QString columnsQuery(const QString& schema = QString()) const;
    // Query of every table of the database and of its parts, the backend's own aside: one row per
    // table, its part's schema name first (empty for the inventory tables), then its name.
    QString tablesQuery() const;

    // A computed money or quantity value rounded to the schema's scale, the same on both
    // backends: for SQL that compares or returns sums and products (SQLite computes them in
    // binary floating point). Stored values need nothing: the column rules keep them at scale.
    static QString roundedToScale(const QString& expr, int scale = kNumericScale);

    // Statements that give the database the backend's own helpers before the schema's files
    // and steps run (PostgreSQL: the Password and FixedAsset schemas, the "binary" collation,
    // inv_lower). Run again before every upgrade, so each statement may run twice. Empty for
    // SQLite, whose helpers are registered on every connection.
    QString schemaSupport() const;

    // A PostgreSQL database's report reader, the role "<database>_report_reader" (named after the
    // database, so that databases on one server do not share it), once made (ReaderStep makes it
    // where missing) granted to the program's role, which the transaction's setting
    // inventory.program_role names; the right to call set_config goes to the program's role alone:
    // with it, a report could take the role back. Only a superuser may run it, on a connection of
    // its own whose search path holds pg_catalog alone (ReaderStep). Empty for SQLite.
    QString reportReaderRole() const;
    // Run by the program's role: SELECT on the inventory tables but the access code's, and on
    // every table it makes later (its private report tables too), for the reader it was granted.
    // The function inv_report_reader() names that reader. A copy of another database keeps the
    // reader it came with until its own is granted (upgrade --superuser); from then on the one it
    // came with is given nothing in it. May run any number of times. Empty for SQLite.
    QString reportReaderTables() const;

    // Whether statements with values stay prepared from one run to the next (PreparedStatements):
    // on PostgreSQL that saves the round trips of preparing; on SQLite, where preparing costs
    // microseconds, a statement is prepared for each run, for the schema as it stands then.
    bool keepsStatements() const { return backend_ == Backend::PostgreSQL; }

    Backend backend() const { return backend_; }

private:
    Backend backend_;
};

}  // namespace db
