#include "platform/db/SuperuserRefusal.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"

namespace db {

namespace {

// Every name qualified: the database's own functions and operators are their owners', and one
// of a closer type would be chosen over pg_catalog's.
const QString kCanActAsSuperuser = QStringLiteral(R"(
SELECT EXISTS (SELECT FROM pg_catalog.pg_roles r
    WHERE (r.rolsuper OR r.rolcreaterole OR r.rolname OPERATOR(pg_catalog.=) ANY (
              '{pg_read_server_files,pg_write_server_files,pg_execute_server_program,
                pg_read_all_data,pg_write_all_data}'::pg_catalog.name[]))
        AND pg_catalog.pg_has_role(SESSION_USER, r.oid, 'MEMBER')))");

// What another role chose: first a role other than the session's user and the superusers that
// owns anything of the database (pg_database_owner included, save for the public schema that
// PostgreSQL gives it: anything else of it a role gave it); then one that may add, at any moment,
// what the session would run: a function or operator of a closer type than pg_catalog's, in a
// schema on the session's search path (the schema's owner may, and whoever holds CREATE on it), or
// what the session's writes to a table fire (a trigger, with TRIGGER on it; a table referring to
// it, whose triggers a cascade fires, with REFERENCES on it or on a column; so too on a table the
// session makes, where a superuser's default privileges give them); or a schema the session names
// before the session makes it, where it could replace what the session makes (with CREATE on the
// database). PUBLIC (grantee 0, no name)
// is every role; a role counts through every role that is a member of it, with or without INHERIT.
const QString kAnotherRolesChoice = QStringLiteral(R"(
SELECT chosen.role, chosen.kind, chosen.object FROM (
    SELECT r.rolname, 0, NULL::pg_catalog.text FROM (
        SELECT c.relowner FROM pg_catalog.pg_class c
        UNION ALL SELECT p.proowner FROM pg_catalog.pg_proc p
        UNION ALL SELECT t.typowner FROM pg_catalog.pg_type t
        UNION ALL SELECT o.oprowner FROM pg_catalog.pg_operator o
        UNION ALL SELECT n.nspowner FROM pg_catalog.pg_namespace n
            WHERE n.nspname OPERATOR(pg_catalog.<>) 'public'
                OR pg_catalog.pg_get_userbyid(n.nspowner) OPERATOR(pg_catalog.<>) 'pg_database_owner'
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
    UNION ALL
    SELECT CASE WHEN may.grantee OPERATOR(pg_catalog.<>) '0'::pg_catalog.oid
                THEN pg_catalog.pg_get_userbyid(may.grantee) END, may.kind, may.object
    FROM (
        SELECT creator.grantee, 1, n.nspname::pg_catalog.text
        FROM pg_catalog.pg_namespace n,
            LATERAL (SELECT n.nspowner UNION SELECT a.grantee FROM pg_catalog.aclexplode(n.nspacl) a
                     WHERE a.privilege_type OPERATOR(pg_catalog.=) 'CREATE') AS creator(grantee)
        WHERE n.nspname OPERATOR(pg_catalog.=) ANY (pg_catalog.current_schemas(true))
        UNION ALL
        SELECT a.grantee, 2, pg_catalog.format('%I.%I', n.nspname, c.relname)
        FROM pg_catalog.pg_class c
            JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace,
            LATERAL (SELECT c.relacl UNION ALL SELECT t.attacl FROM pg_catalog.pg_attribute t
                     WHERE t.attrelid OPERATOR(pg_catalog.=) c.oid AND t.attacl IS NOT NULL) AS held(acl),
            LATERAL pg_catalog.aclexplode(held.acl) a
        WHERE a.privilege_type OPERATOR(pg_catalog.=) ANY ('{TRIGGER,REFERENCES}'::pg_catalog.text[])
        UNION ALL
        SELECT a.grantee, 3, pg_catalog.pg_get_userbyid(d.defaclrole)::pg_catalog.text
        FROM pg_catalog.pg_default_acl d, LATERAL pg_catalog.aclexplode(d.defaclacl) a
        WHERE d.defaclobjtype OPERATOR(pg_catalog.=) 'r'
            AND a.privilege_type OPERATOR(pg_catalog.=) ANY ('{TRIGGER,REFERENCES}'::pg_catalog.text[])
        UNION ALL
        SELECT a.grantee, 4, d.datname::pg_catalog.text
        FROM pg_catalog.pg_database d, LATERAL pg_catalog.aclexplode(d.datacl) a
        WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()
            AND a.privilege_type OPERATOR(pg_catalog.=) 'CREATE'
    ) AS may(grantee, kind, object)
    WHERE may.grantee OPERATOR(pg_catalog.=) '0'::pg_catalog.oid OR EXISTS (
        SELECT FROM pg_catalog.pg_roles m
        WHERE m.rolname OPERATOR(pg_catalog.<>) SESSION_USER
            AND m.rolname OPERATOR(pg_catalog.<>) 'pg_database_owner'
            AND pg_catalog.pg_has_role(m.oid, may.grantee, 'MEMBER')
            AND NOT EXISTS (SELECT FROM pg_catalog.pg_roles s
                            WHERE s.rolsuper AND pg_catalog.pg_has_role(m.oid, s.oid, 'MEMBER')))
) AS chosen(role, kind, object)
ORDER BY chosen.kind, chosen.object, chosen.role NULLS FIRST LIMIT 1)");

// What the query above found, by its second column.
enum class Choice { Made = 0, SchemaOnPath = 1, Table = 2, TablesToCome = 3, Database = 4 };

// Why the session is refused and what to change, after "...superuser, but ".
QString reason(const Recordset& chosen) {
    const QString role = chosen.valueAt(0, 0).toString();
    const auto choice = Choice(chosen.valueAt(0, 1).toInt());
    if (choice == Choice::Made)
        return QStringLiteral("the database holds what the role %1 made: sign on as the program's role, which makes "
                              "and upgrades the tables, and give a superuser's connection with --superuser only for "
                              "what only a superuser may do.")
            .arg(role);
    const bool everyRole = chosen.valueAt(0, 0).isNull();
    const QString who = everyRole ? QStringLiteral("every role (PUBLIC)") : QStringLiteral("the role %1").arg(role);
    const QString grantee = everyRole ? QStringLiteral("PUBLIC") : quotedIdentifier(role);
    const QString object = chosen.valueAt(0, 2).toString();
    switch (choice) {
    case Choice::SchemaOnPath:
        return QStringLiteral("%1 may create in the schema %2 on its search path, and could put there at any moment "
                              "a function or operator that the session would run: take CREATE on %2 from every role "
                              "but the superusers (REVOKE CREATE ON SCHEMA %3 FROM %4), or sign on as the program's "
                              "role.")
            .arg(who, object, quotedIdentifier(object), grantee);
    case Choice::TablesToCome:
        return QStringLiteral("%1 may add to every table that the role %2 makes what the session's writes fire (its "
                              "default privileges give TRIGGER or REFERENCES on them), and could do so at any moment: "
                              "take them from %2's default privileges (ALTER DEFAULT PRIVILEGES FOR ROLE %3 REVOKE "
                              "TRIGGER, REFERENCES ON TABLES FROM %4), or sign on as the program's role.")
            .arg(who, object, quotedIdentifier(object), grantee);
    case Choice::Database:
        return QStringLiteral("%1 may create schemas in the database %2, and could make at any moment one that the "
                              "session names before the session makes it (Password, FixedAsset), and replace what "
                              "the session makes there: take CREATE on %2 from every role but the superusers (REVOKE "
                              "CREATE ON DATABASE %3 FROM %4), or sign on as the program's role.")
            .arg(who, object, quotedIdentifier(object), grantee);
    default:
        // The table's name comes quoted where it needs to be.
        return QStringLiteral("%1 may add to the table %2 what the session's writes fire (a trigger, or a table "
                              "referring to it whose triggers a cascade fires), and could do so at any moment: take "
                              "TRIGGER and REFERENCES on %2 from every role but the superusers (REVOKE TRIGGER, "
                              "REFERENCES ON %2 FROM %3), or sign on as the program's role.")
            .arg(who, object, grantee);
    }
}

}  // namespace

void refuseAnotherRolesSuperuser(Connection& connection) {
    if (connection.settings().backend != Backend::PostgreSQL)
        return;
    if (!connection.scalar(kCanActAsSuperuser).toBool())
        return;
    const Recordset chosen = connection.open(kAnotherRolesChoice);
    if (chosen.isEmpty())
        return;
    throw inv::Error(-1, QStringLiteral("Database"),
                     QStringLiteral("The connection %1 signs on as a role that can act as a PostgreSQL superuser, but ")
                             .arg(connection.settings().displayName()) +
                         reason(chosen));
}

}  // namespace db
