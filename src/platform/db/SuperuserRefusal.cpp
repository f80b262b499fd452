#include "platform/db/SuperuserRefusal.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace db {

namespace {

// Every name qualified: the database's own functions and operators are their owners', and one
// of a closer type would be chosen over pg_catalog's.
const QString kCanActAsSuperuser = QStringLiteral(R"(
SELECT EXISTS (SELECT FROM pg_catalog.pg_roles r
    WHERE (r.rolsuper OR r.rolcreaterole OR r.rolname OPERATOR(pg_catalog.=) ANY (
              '{pg_read_server_files,pg_write_server_files,pg_execute_server_program}'::pg_catalog.name[]))
        AND pg_catalog.pg_has_role(SESSION_USER, r.oid, 'MEMBER')))");

const QString kForeignOwner = QStringLiteral(R"(
SELECT r.rolname FROM (
    SELECT c.relowner FROM pg_catalog.pg_class c
    UNION ALL SELECT p.proowner FROM pg_catalog.pg_proc p
    UNION ALL SELECT t.typowner FROM pg_catalog.pg_type t
    UNION ALL SELECT o.oprowner FROM pg_catalog.pg_operator o
    UNION ALL SELECT n.nspowner FROM pg_catalog.pg_namespace n
    UNION ALL SELECT x.opcowner FROM pg_catalog.pg_opclass x
    UNION ALL SELECT x.opfowner FROM pg_catalog.pg_opfamily x
    UNION ALL SELECT x.collowner FROM pg_catalog.pg_collation x
    UNION ALL SELECT x.conowner FROM pg_catalog.pg_conversion x
    UNION ALL SELECT x.cfgowner FROM pg_catalog.pg_ts_config x
    UNION ALL SELECT x.dictowner FROM pg_catalog.pg_ts_dict x
    UNION ALL SELECT x.stxowner FROM pg_catalog.pg_statistic_ext x
    UNION ALL SELECT x.extowner FROM pg_catalog.pg_extension x
    UNION ALL SELECT x.evtowner FROM pg_catalog.pg_event_trigger x
    UNION ALL SELECT x.lanowner FROM pg_catalog.pg_language x
    UNION ALL SELECT x.fdwowner FROM pg_catalog.pg_foreign_data_wrapper x
    UNION ALL SELECT x.srvowner FROM pg_catalog.pg_foreign_server x
    UNION ALL SELECT x.pubowner FROM pg_catalog.pg_publication x
    UNION ALL SELECT x.lomowner FROM pg_catalog.pg_largeobject_metadata x
    UNION ALL SELECT x.defaclrole FROM pg_catalog.pg_default_acl x
    UNION ALL SELECT d.datdba FROM pg_catalog.pg_database d
        WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()
) AS made(owner)
JOIN pg_catalog.pg_roles r ON r.oid OPERATOR(pg_catalog.=) made.owner
WHERE r.rolname OPERATOR(pg_catalog.<>) SESSION_USER AND NOT r.rolsuper
    AND r.rolname OPERATOR(pg_catalog.<>) 'pg_database_owner'
ORDER BY r.rolname LIMIT 1)");

}  // namespace

void refuseAnotherRolesSuperuser(Connection& connection) {
    if (connection.settings().backend != Backend::PostgreSQL)
        return;
    if (!connection.scalar(kCanActAsSuperuser).toBool())
        return;
    const Recordset owner = connection.open(kForeignOwner);
    if (!owner.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The connection %1 signs on as a role that can act as a PostgreSQL superuser, "
                                        "but the database holds what the role %2 made: make and upgrade its tables "
                                        "as %2, and give a superuser's connection with --superuser for what only a "
                                        "superuser may do.")
                             .arg(connection.settings().displayName(), owner.valueAt(0, 0).toString()));
}

}  // namespace db
