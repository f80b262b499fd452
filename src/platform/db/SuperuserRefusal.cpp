#include "platform/db/SuperuserRefusal.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

void refuseAnotherRolesSuperuser(Connection& connection) {
    if (connection.settings().backend != Backend::PostgreSQL)
        return;
    // Every name qualified: the database's own functions and operators are its owner's.
    const Recordset owner = connection.open(
        QStringLiteral("SELECT owner.name FROM pg_catalog.pg_roles r, (%1) AS owner(name) "
                       "WHERE r.rolname OPERATOR(pg_catalog.=) SESSION_USER AND r.rolsuper "
                       "AND r.rolname OPERATOR(pg_catalog.<>) owner.name")
            .arg(Dialect::programRoleQuery()));
    if (!owner.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The connection %1 signs on as a PostgreSQL superuser, but the database is "
                                        "the role %2's: make and upgrade its tables as %2, and give a superuser's "
                                        "connection with --superuser for what only a superuser may do.")
                             .arg(connection.settings().displayName(), owner.valueAt(0, 0).toString()));
}

}  // namespace db
