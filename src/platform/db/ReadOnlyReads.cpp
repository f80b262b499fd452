#include "platform/db/ReadOnlyReads.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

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
    return connection.scalar(QStringLiteral("SELECT to_regprocedure('inv_report_reader()') IS NOT NULL")).toBool() &&
           !connection.open(readerRoleQuery()).isEmpty();
}

QString ReadOnlyReads::readerRoleQuery() {
    return QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = inv_report_reader() AND pg_has_role(oid, 'MEMBER')");
}

inv::Error ReadOnlyReads::missingReader(const ConnectionSettings& settings) {
    return inv::Error(-1, QStringLiteral("Database"),
                      QStringLiteral("The database %1 has no role for its reports to read through (one made by an "
                                     "older program, or restored on another server, lacks it), and only a "
                                     "PostgreSQL superuser may make it: run \"inventory-admin upgrade\" (\"init\" for a new "
                                     "database) once as a superuser.")
                          .arg(settings.displayName()));
}

void ReadOnlyReads::install(Connection& connection) {
    const QString support = connection.dialect().reportReaderSupport();
    if (support.isEmpty())
        return;
    if (connection.scalar(QStringLiteral("SELECT current_setting('is_superuser')")).toString() != QLatin1String("on") &&
        !readerInPlace(connection))
        throw missingReader(connection.settings());
    connection.execute(support);
}

}  // namespace db
