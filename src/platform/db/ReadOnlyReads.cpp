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

void ReadOnlyReads::install(Connection& connection) {
    const QString support = connection.dialect().reportReaderSupport();
    if (support.isEmpty() ||
        connection.scalar(QStringLiteral("SELECT to_regprocedure('inv_report_reader()') IS NOT NULL")).toBool())
        return;
    if (connection.scalar(QStringLiteral("SELECT current_setting('is_superuser')")).toString() != QLatin1String("on"))
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The database %1 needs a role for its reports to read through, which "
                                        "only a PostgreSQL superuser may make: run \"inventory-admin upgrade\" "
                                        "(\"init\" for a new database) once as a superuser.")
                             .arg(connection.settings().displayName()));
    connection.execute(support);
}

}  // namespace db
