#pragma once

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace db {

// While it lives, the statements run on the connection may only read: what a report file asks
// for is outside input, and must not change the database whatever it says. On PostgreSQL the
// reads run in a read-only transaction (inside the caller's transaction, in a read-only step of
// it that ends with them) as the database's report reader, a role that may only read the
// inventory tables (install() makes it); on SQLite an authorizer lets only reads be prepared. A
// statement that would write fails with inv::ErrorKind::ReadOnly and undoes nothing of the
// caller's work. The reads stop at the connection's command timeout (inv::ErrorKind::Busy).
//
//     db::ReadOnlyReads readOnly(connection);
//     rows = readOnly.open(reportQuery, values, {.rows = rowLimit});
class ReadOnlyReads {
public:
    explicit ReadOnlyReads(Connection& connection);
    ~ReadOnlyReads();
    ReadOnlyReads(const ReadOnlyReads&) = delete;
    ReadOnlyReads& operator=(const ReadOnlyReads&) = delete;

    // Runs a query given from outside: one statement (a semicolon may end it), sent alone, or
    // it is refused before anything runs. A result beyond the limits fails; one read for its
    // first rows ends the read-only stretch on PostgreSQL (nothing more runs in it).
    Recordset open(const QString& sql, const QVariantList& params, const ReadLimits& limits) const;

    // Grants the inventory tables to the report reader the program's role was given, on the
    // program's own connection (Dialect::reportReaderTables): a PostgreSQL database without one
    // is refused in a plain inv::Error (missingReader). Nothing for SQLite.
    static void install(Connection& connection);

    // The name of a PostgreSQL database's report reader: the database's own with "_report_reader"
    // (Dialect::reportReaderRole makes it so). Worked out from the name, never read from the
    // database, whose functions are its role's to replace.
    static QString readerName(const QString& database);
    // The longest name, in bytes, of a database whose reader's name fits the server's 63.
    static constexpr int kLongestDatabaseName = 49;
    // The reader that the database's inv_report_reader() names, read on the program's own
    // connection: empty where it names none.
    static QString namedReader(Connection& connection);
    // Why reports cannot read a PostgreSQL database whose reader is missing, and what to run.
    static inv::Error missingReader(const ConnectionSettings& settings);
    // The reader's name, when the role exists and the connection's role may take it: no row
    // otherwise.
    static QString readerRoleQuery();

private:
    static bool readerInPlace(Connection& connection);

    Connection& connection_;
    int savepointLevel_ = 0;
    bool ownTransaction_ = false;
};

}  // namespace db
