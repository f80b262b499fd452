#include "platform/db/ReadOnlyReads.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"

namespace db {

ReadOnlyReads::ReadOnlyReads(Connection& connection) : connection_(connection) {
    savepointLevel_ = connection_.beginReadOnly(ownTransaction_);
}

ReadOnlyReads::~ReadOnlyReads() {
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
    if (connection.scalar(QStringLiteral("SELECT to_regprocedure('inv_report_reader()') IS NOT NULL")).toBool() &&
        !connection.open(readerRoleQuery()).isEmpty())
        return true;
    return !connection
                .open(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = current_database() || '_report_reader' "
                                     "AND pg_has_role(oid, 'MEMBER')"))
                .isEmpty();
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
    if (tables.isEmpty())
        return;
    if (!readerInPlace(connection))
        throw missingReader(connection.settings());
    connection.execute(tables);
}

namespace {

QString currentDatabase(Connection& connection) {
    return connection.scalar(QStringLiteral("SELECT pg_catalog.current_database()")).toString();
}

// The reader's name (readerName), cut to the server's 63 bytes, could be another database's; and
// a role of that name that may do more than read, or that a role other than the program's holds,
// is no reader of this database's.

void refuseAReaderNotOurs(Connection& connection, const ConnectionSettings& superuser, const QString& programRole) {
    const QString database = currentDatabase(connection);
    if (database.toUtf8().size() > 49)
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The name of the database %1 is longer than 49 bytes, too long for the name "
                                        "of the role its reports read through: give it a shorter name.")
                             .arg(superuser.displayName()));
    const Recordset taken = connection.open(
        QStringLiteral(
            "SELECT r.rolname FROM pg_catalog.pg_roles r "
            "WHERE r.rolname OPERATOR(pg_catalog.=) ? "
            "AND (r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls "
            "OR EXISTS (SELECT FROM pg_catalog.pg_auth_members m WHERE m.member OPERATOR(pg_catalog.=) r.oid) "
            "OR EXISTS (SELECT FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles u "
            "ON u.oid OPERATOR(pg_catalog.=) m.member WHERE m.roleid OPERATOR(pg_catalog.=) r.oid "
            "AND u.rolname OPERATOR(pg_catalog.<>) ?))"),
        {ReadOnlyReads::readerName(database), programRole});
    if (!taken.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The role %1 is there already but is not the report reader of %2: it may do "
                                        "more than read, or another role holds it. Drop it, or rename the database.")
                             .arg(taken.valueAt(0, 0).toString(), superuser.displayName()));
}

// The superuser's own connection in its database, its search path pg_catalog alone from the first
// statement of the session on, whatever the database's own settings say.
ConnectionSettings superusersOwnStep(const ConnectionSettings& superuser) {
    ConnectionSettings pinned = superuser;
    pinned.searchPath = QStringLiteral("pg_catalog, pg_temp");
    pinned.superusersOwnStep = true;
    return pinned;
}

}  // namespace

bool ReadOnlyReads::giveReader(const ConnectionSettings& superuser, Connection& program) {
    const QString programRole = program.scalar(QStringLiteral("SELECT SESSION_USER")).toString();
    Connection connection(superusersOwnStep(superuser));
    const QString role = connection.dialect().reportReaderRole();
    if (role.isEmpty())
        return false;
    Transaction transaction(connection);
    connection.executeScript(QStringLiteral("SET LOCAL search_path TO pg_catalog, pg_temp"));
    if (!connection
             .scalar(QStringLiteral("SELECT r.rolsuper FROM pg_catalog.pg_roles r "
                                    "WHERE r.rolname OPERATOR(pg_catalog.=) SESSION_USER "
                                    "AND r.rolname OPERATOR(pg_catalog.=) CURRENT_USER"))
             .toBool())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The connection %1 is not a PostgreSQL superuser's: the role that reports "
                                        "read through can only be made by one.")
                             .arg(superuser.displayName()));
    refuseAReaderNotOurs(connection, superuser, programRole);
    const bool there = !connection
                            .open(QStringLiteral("SELECT FROM pg_catalog.pg_roles r WHERE r.rolname "
                                                 "OPERATOR(pg_catalog.=) ?"),
                                  {readerName(currentDatabase(connection))})
                            .isEmpty();
    connection.scalar(QStringLiteral("SELECT pg_catalog.set_config('inventory.program_role', ?, true)"), {programRole});
    connection.execute(role);
    transaction.commit();
    return !there;
}

void ReadOnlyReads::dropReader(const ConnectionSettings& superuser) {
    Connection connection(superusersOwnStep(superuser));
    connection.execute(
        QStringLiteral("DROP ROLE IF EXISTS %1").arg(quotedIdentifier(readerName(currentDatabase(connection)))));
}

}  // namespace db
