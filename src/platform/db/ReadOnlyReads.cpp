/*
 * Makes a connection read-only for the object's lifetime: the constructor calls
 * Connection::beginReadOnly, and the destructor hands the same savepoint level and own-transaction
 * flag back to endReadOnly. Reads go through the connection's readQuery under the given limits.
 * The static helpers check, for PostgreSQL, that a report-reader role exists and that the
 * connection's role holds it before install() runs the dialect's grants.
 */
#include "platform/db/ReadOnlyReads.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

ReadOnlyReads::ReadOnlyReads(Connection& connection) : connection_(connection) {
    savepointLevel_ = connection_.beginReadOnly(ownTransaction_);
}

ReadOnlyReads::~ReadOnlyReads() {
    // An exception must not leave a destructor, so any failure to end the read-only stretch is
    // swallowed.
    try {
        connection_.endReadOnly(savepointLevel_, ownTransaction_);
    } catch (...) {
        // The connection has doomed the caller's transaction; nothing more can be undone here.
    }
}

Recordset ReadOnlyReads::open(const QString& sql, const QVariantList& params, const ReadLimits& limits) const {
    return connection_.readQuery(sql, params, limits);
}

bool ReadOnlyReads::readerInPlace(Connection& connection) {
    // The reader named by inv_report_reader() counts only when readerRoleQuery finds that role and
    // the connection's role is a member. Otherwise the check falls back to the name built from the
    // database, so a database stock is checked for stock_report_reader.
    if (!namedReader(connection).isEmpty() && !connection.open(readerRoleQuery()).isEmpty())
        return true;
    return !connection
                .open(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = current_database() || '_report_reader' "
                                     "AND pg_has_role(oid, 'MEMBER')"))
                .isEmpty();
}

QString ReadOnlyReads::namedReader(Connection& connection) {
    // to_regprocedure gives null for a missing function, so a database without inv_report_reader()
    // yields an empty name rather than a failing call.
    if (!connection.scalar(QStringLiteral("SELECT to_regprocedure('inv_report_reader()') IS NOT NULL")).toBool())
        return QString();
    return connection.scalar(QStringLiteral("SELECT inv_report_reader()")).toString();
}

QString ReadOnlyReads::readerName(const QString& database) { return database + QStringLiteral("_report_reader"); }

QString ReadOnlyReads::readerRoleQuery() {
    return QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = inv_report_reader() AND pg_has_role(oid, 'MEMBER')");
}

inv::Error ReadOnlyReads::missingReader(const ConnectionSettings& settings) {
    return inv::Error(-1, QStringLiteral("Database"),
                      QStringLiteral("The database %1 has no role for its reports to read through (one made by an "
                                     "older program, or restored on another server, lacks it), and only a "
                                     "PostgreSQL superuser may make it: run \"inventory-admin upgrade --superuser "
                                     "CONNECTION\" (\"init --superuser CONNECTION\" for a new database) once, "
                                     "CONNECTION being a superuser's connection string for the server.")
                          .arg(settings.displayName()));
}

void ReadOnlyReads::install(Connection& connection) {
    const QString tables = connection.dialect().reportReaderTables();
    // An empty grant script means the dialect has no reader, so nothing is checked.
    if (tables.isEmpty())
        return;
    if (!readerInPlace(connection))
        throw missingReader(connection.settings());
    connection.execute(tables);
}

}  // namespace db
