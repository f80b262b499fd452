#include "platform/db/SuperuserRefusal.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

namespace {

// Every name qualified: it runs before anything else of the session, in a database whose
// functions and operators are its roles' to make, and one of a closer type would be chosen over
// pg_catalog's. A role counts through every role it is a member of, with or without INHERIT: SET
// ROLE takes that role's attributes too. Every predefined role (the pg_ names are the server's
// own) gives rights over the whole server, save pg_database_owner, which the database's own role
// is a member of.
const QString kCanDoMoreThanTheRole = QStringLiteral(R"(
SELECT EXISTS (SELECT FROM pg_catalog.pg_roles r
    WHERE (r.rolsuper OR r.rolcreaterole OR r.rolbypassrls OR r.rolreplication
           OR (pg_catalog.starts_with(r.rolname, 'pg_')
               AND r.rolname OPERATOR(pg_catalog.<>) 'pg_database_owner'))
        AND pg_catalog.pg_has_role(SESSION_USER, r.oid, 'MEMBER')))");

}  // namespace

void refuseMoreThanTheProgramsRole(Connection& connection) {
    if (connection.settings().backend != Backend::PostgreSQL)
        return;
    if (!connection.scalar(kCanDoMoreThanTheRole).toBool())
        return;
    throw inv::Error(
        -1, QStringLiteral("Database"),
        QStringLiteral("The connection %1 signs on as a user that can do more than the program's role: a PostgreSQL "
                       "superuser, a role with CREATEROLE, BYPASSRLS or REPLICATION, a member of such a role, or a "
                       "member of any of the server's predefined roles but pg_database_owner (pg_read_server_files, "
                       "pg_write_server_files, pg_execute_server_program, pg_read_all_data, pg_write_all_data, "
                       "pg_signal_backend, pg_monitor and the others). The program never works as such a user, "
                       "whatever the database holds. Sign on as the program's role: the database's own role, the one "
                       "that inventory-admin init ran as, which owns the tables.")
            .arg(connection.settings().displayName()));
}

}  // namespace db
