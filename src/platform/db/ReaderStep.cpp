#include "platform/db/ReaderStep.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"

#include <QStringList>
#include <utility>

namespace db {

namespace {

const QString kSource = QStringLiteral("Database");
const QString kSetConfig =
    QStringLiteral("FUNCTION pg_catalog.set_config(pg_catalog.text, pg_catalog.text, pg_catalog.bool)");
const QString kSetConfigOid = QStringLiteral(
    "'pg_catalog.set_config(pg_catalog.text, pg_catalog.text, pg_catalog.bool)'::pg_catalog.regprocedure");

// The superuser's own connection in its database, its search path pg_catalog alone from the first
// statement of the session on, whatever the database's own settings say.
ConnectionSettings superusersOwnStep(const ConnectionSettings& superuser) {
    ConnectionSettings pinned = superuser;
    pinned.searchPath = QStringLiteral("pg_catalog, pg_temp");
    pinned.superusersOwnStep = true;
    return pinned;
}

void refuseNoSuperuser(Connection& connection, const ConnectionSettings& superuser) {
    if (!connection
             .scalar(QStringLiteral("SELECT r.rolsuper FROM pg_catalog.pg_roles r "
                                    "WHERE r.rolname OPERATOR(pg_catalog.=) SESSION_USER "
                                    "AND r.rolname OPERATOR(pg_catalog.=) CURRENT_USER"))
             .toBool())
        throw inv::Error(-1, kSource,
                         QStringLiteral("The connection %1 is not a PostgreSQL superuser's: the role that reports "
                                        "read through can only be made by one.")
                             .arg(superuser.displayName()));
}

// A database the program's role does not own is one it may work in only where it was given what
// its steps need (CREATE and TEMPORARY on the database, CREATE on its schema); a copy that a
// superuser made is the superuser's, with none of that. Refused before the step reads or makes
// anything, naming the statement that gives the database to the program's role.
void refuseADatabaseOfAnotherRole(Connection& connection, const ConnectionSettings& superuser,
                                  const QString& programRole, const QString& programSchema) {
    const Recordset other = connection.open(
        QStringLiteral(
            "SELECT pg_catalog.pg_get_userbyid(d.datdba), "
            "pg_catalog.format('ALTER DATABASE %I OWNER TO %I;', d.datname, p.rolname) "
            "FROM pg_catalog.pg_database d, pg_catalog.pg_roles p "
            "WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database() "
            "AND p.rolname OPERATOR(pg_catalog.=) ? AND d.datdba OPERATOR(pg_catalog.<>) p.oid "
            "AND NOT (pg_catalog.has_database_privilege(p.oid, d.oid, 'CREATE') "
            "AND pg_catalog.has_database_privilege(p.oid, d.oid, 'TEMPORARY') "
            "AND COALESCE(pg_catalog.has_schema_privilege(p.oid, (SELECT n.oid FROM pg_catalog.pg_namespace n "
            "WHERE n.nspname OPERATOR(pg_catalog.=) ?), 'CREATE'), false))"),
        {programRole, programSchema});
    if (!other.isEmpty())
        throw inv::Error(-1, kSource,
                         QStringLiteral("The database %1 belongs to the role %2, and %3, the role the program signs "
                                        "on as, may not make its tables there (a copy that a superuser made is the "
                                        "superuser's); nothing was made. Give the database to %3, as a superuser:\n"
                                        "  %4\nthen run this again.")
                             .arg(superuser.displayName(), other.valueAt(0, 0).toString(), programRole,
                                  other.valueAt(0, 1).toString()));
}

// The reader's name (readerName), cut to the server's 63 bytes, could be another database's. A role
// of that name is this database's reader only when nothing on the server gives it more than the
// program's role gave it: no log-in or attribute, no membership either way but the program's
// role's of it, and nothing it owns. Rights granted to it count too, but for those on what the
// program's role owns inside a database, this one or a copy of it (which holds the same grants
// until it is given a reader of its own), and for any role's where the role is already this
// database's reader: the database names it (`named`, as the program's role reads it) and the
// program's role holds it. Whoever owns anything may grant it rights, and that does not make it
// theirs. A refusal names each thing that makes it another's.
void refuseAReaderNotOurs(Connection& connection, const ConnectionSettings& superuser, const QString& database,
                          const QString& programRole, const QString& named) {
    if (database.toUtf8().size() > ReadOnlyReads::kLongestDatabaseName)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The name of the database %1 is longer than %2 bytes, too long for the name "
                                        "of the role its reports read through: give it a shorter name.")
                             .arg(superuser.displayName(), QString::number(ReadOnlyReads::kLongestDatabaseName)));
    // An object in another database is named by its catalogue and number: only its own database
    // knows its name. The server records no owner for its first superuser's objects (10).
    const Recordset taken = connection.open(
        QStringLiteral(
            "WITH r AS (SELECT * FROM pg_catalog.pg_roles WHERE rolname OPERATOR(pg_catalog.=) ?), "
            "p AS (SELECT oid FROM pg_catalog.pg_roles WHERE rolname OPERATOR(pg_catalog.=) ?), "
            "ours AS (SELECT COALESCE(r.rolname OPERATOR(pg_catalog.=) ?, false) "
            "AND EXISTS (SELECT FROM pg_catalog.pg_auth_members m WHERE m.roleid OPERATOR(pg_catalog.=) r.oid "
            "AND m.member OPERATOR(pg_catalog.=) p.oid) AS reader FROM r, p), "
            "refs AS (SELECT d.deptype, pg_catalog.format('%s%s', "
            "CASE WHEN d.dbid OPERATOR(pg_catalog.=) 0::pg_catalog.oid "
            "OR d.dbid OPERATOR(pg_catalog.=) (SELECT oid FROM pg_catalog.pg_database "
            "WHERE datname OPERATOR(pg_catalog.=) pg_catalog.current_database()) "
            "THEN pg_catalog.pg_describe_object(d.classid, d.objid, d.objsubid) "
            "ELSE pg_catalog.format('the %s object %s', d.classid::pg_catalog.regclass, d.objid) END, "
            "(SELECT pg_catalog.format(' in the database %I', datname) FROM pg_catalog.pg_database "
            "WHERE oid OPERATOR(pg_catalog.=) d.dbid)) AS object, "
            "(SELECT pg_catalog.pg_get_userbyid(o.refobjid) FROM pg_catalog.pg_shdepend o "
            "WHERE o.dbid OPERATOR(pg_catalog.=) d.dbid AND o.classid OPERATOR(pg_catalog.=) d.classid "
            "AND o.objid OPERATOR(pg_catalog.=) d.objid AND o.deptype OPERATOR(pg_catalog.=) 'o' "
            "AND o.refclassid OPERATOR(pg_catalog.=) d.refclassid) AS owner "
            "FROM pg_catalog.pg_shdepend d, r, p, ours "
            "WHERE d.refclassid OPERATOR(pg_catalog.=) 'pg_catalog.pg_authid'::pg_catalog.regclass "
            "AND d.refobjid OPERATOR(pg_catalog.=) r.oid "
            "AND NOT (d.deptype OPERATOR(pg_catalog.=) 'a' AND (ours.reader "
            "OR (d.dbid OPERATOR(pg_catalog.<>) 0::pg_catalog.oid "
            "AND EXISTS (SELECT FROM pg_catalog.pg_shdepend o WHERE o.dbid OPERATOR(pg_catalog.=) d.dbid "
            "AND o.classid OPERATOR(pg_catalog.=) d.classid AND o.objid OPERATOR(pg_catalog.=) d.objid "
            "AND o.deptype OPERATOR(pg_catalog.=) 'o' AND o.refclassid OPERATOR(pg_catalog.=) d.refclassid "
            "AND o.refobjid OPERATOR(pg_catalog.=) p.oid))))) "
            "SELECT pg_catalog.string_agg(why, '; ' ORDER BY kind, why) FROM ("
            "SELECT 1 AS kind, pg_catalog.concat_ws(', ', CASE WHEN rolcanlogin THEN 'it may log in' END, "
            "CASE WHEN rolsuper THEN 'it is a superuser' END, CASE WHEN rolcreaterole THEN 'it may create roles' END, "
            "CASE WHEN rolcreatedb THEN 'it may create databases' END, "
            "CASE WHEN rolreplication THEN 'it may replicate' END, "
            "CASE WHEN rolbypassrls THEN 'it bypasses row security' END) AS why FROM r "
            "WHERE rolcanlogin OR rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication OR rolbypassrls "
            "UNION ALL SELECT 2, pg_catalog.format('it holds the role %I', pg_catalog.pg_get_userbyid(m.roleid)) "
            "FROM pg_catalog.pg_auth_members m, r WHERE m.member OPERATOR(pg_catalog.=) r.oid "
            "UNION ALL SELECT 3, pg_catalog.format('the role %I holds it', pg_catalog.pg_get_userbyid(m.member)) "
            "FROM pg_catalog.pg_auth_members m, r, p WHERE m.roleid OPERATOR(pg_catalog.=) r.oid "
            "AND m.member OPERATOR(pg_catalog.<>) p.oid "
            "UNION ALL SELECT 4, CASE WHEN d.deptype OPERATOR(pg_catalog.=) 'o' "
            "THEN pg_catalog.format('it owns %s', d.object) WHEN d.deptype OPERATOR(pg_catalog.=) 'a' "
            "THEN pg_catalog.format('it was granted rights on %s by its owner %I', "
            "d.object, COALESCE(d.owner, pg_catalog.pg_get_userbyid(10::pg_catalog.oid))) "
            "ELSE pg_catalog.format('%s names it', d.object) END FROM refs d) w"),
        {ReadOnlyReads::readerName(database), programRole, named});
    const QString why = taken.valueAt(0, 0).toString();
    if (!why.isEmpty())
        throw inv::Error(-1, kSource,
                         QStringLiteral("The role %1 is there already but is not the report reader of %2, and "
                                        "nothing was granted: %3. Once what makes it another's is taken back (by the "
                                        "roles named), or the role is dropped where nothing uses it, run this again.")
                             .arg(ReadOnlyReads::readerName(database), superuser.displayName(), why));
}

}  // namespace

ReaderStep::ReaderStep(const ConnectionSettings& superuser, std::function<void()> checked)
    : superuser_(superusersOwnStep(superuser)), checked_(std::move(checked)) {}

bool ReaderStep::make(Connection& program) {
    const Recordset signedOn = program.open(QStringLiteral("SELECT SESSION_USER, pg_catalog.current_schema()"));
    const QString programRole = signedOn.valueAt(0, 0).toString();
    const QString named = ReadOnlyReads::namedReader(program);
    Connection connection(superuser_);
    const QString grants = connection.dialect().reportReaderRole();
    if (grants.isEmpty())
        return false;
    Transaction transaction(connection);
    connection.executeScript(QStringLiteral("SET LOCAL search_path TO pg_catalog, pg_temp"));
    refuseNoSuperuser(connection, superuser_);
    refuseADatabaseOfAnotherRole(connection, superuser_, programRole, signedOn.valueAt(0, 1).toString());
    // From the check to the commit no other session makes, changes, drops or grants a role: its
    // CREATE, ALTER or DROP ROLE, or GRANT of a role, waits for the commit, so what the check found
    // is what the step acts on.
    connection.executeScript(
        QStringLiteral("LOCK TABLE pg_catalog.pg_authid, pg_catalog.pg_auth_members IN SHARE ROW EXCLUSIVE MODE"));
    const QString database = connection.scalar(QStringLiteral("SELECT pg_catalog.current_database()")).toString();
    refuseAReaderNotOurs(connection, superuser_, database, programRole, named);
    Found found{ReadOnlyReads::readerName(database), programRole};
    const Recordset before = connection.open(
        QStringLiteral(
            "SELECT EXISTS (SELECT FROM pg_catalog.pg_roles r WHERE r.rolname OPERATOR(pg_catalog.=) ?), "
            "EXISTS (SELECT FROM pg_catalog.pg_auth_members m, pg_catalog.pg_roles r, pg_catalog.pg_roles p "
            "WHERE r.oid OPERATOR(pg_catalog.=) m.roleid AND p.oid OPERATOR(pg_catalog.=) m.member "
            "AND r.rolname OPERATOR(pg_catalog.=) ? AND p.rolname OPERATOR(pg_catalog.=) ?), "
            "EXISTS (SELECT FROM pg_catalog.aclexplode(f.acl) a WHERE a.grantee OPERATOR(pg_catalog.=) 0::pg_catalog.oid "
            "AND a.privilege_type OPERATOR(pg_catalog.=) 'EXECUTE'), "
            "EXISTS (SELECT FROM pg_catalog.aclexplode(f.acl) a, pg_catalog.pg_roles p "
            "WHERE p.oid OPERATOR(pg_catalog.=) a.grantee AND p.rolname OPERATOR(pg_catalog.=) ? "
            "AND a.privilege_type OPERATOR(pg_catalog.=) 'EXECUTE'), f.unwritten "
            "FROM (SELECT COALESCE(p.proacl, pg_catalog.acldefault('f', p.proowner)) AS acl, p.proacl IS NULL AS unwritten "
            "FROM pg_catalog.pg_proc p WHERE p.oid OPERATOR(pg_catalog.=) ") +
            kSetConfigOid + QStringLiteral(") f"),
        {found.reader, found.reader, programRole, programRole});
    found.readerThere = before.valueAt(0, 0).toBool();
    found.programMember = before.valueAt(0, 1).toBool();
    found.publicCalls = before.valueAt(0, 2).toBool();
    found.programCalls = before.valueAt(0, 3).toBool();
    found.rightsUnwritten = before.valueAt(0, 4).toBool();
    if (checked_)
        checked_();
    // Never IF NOT EXISTS: a role of the name found now is one the check did not see.
    if (!found.readerThere)
        connection.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(quotedIdentifier(found.reader)));
    connection.scalar(QStringLiteral("SELECT pg_catalog.set_config('inventory.program_role', ?, true)"), {programRole});
    connection.execute(grants);
    transaction.commit();
    made_ = found;
    return !found.readerThere;
}

void ReaderStep::undo() {
    if (!made_)
        return;
    const Found found = *std::exchange(made_, std::nullopt);
    const QString reader = quotedIdentifier(found.reader);
    const QString program = quotedIdentifier(found.programRole);
    QStringList statements;
    if (!found.readerThere)
        statements << QStringLiteral("DROP ROLE %1").arg(reader);
    else if (!found.programMember)
        statements << QStringLiteral("REVOKE %1 FROM %2").arg(reader, program);
    if (found.publicCalls)
        statements << QStringLiteral("GRANT EXECUTE ON %1 TO PUBLIC").arg(kSetConfig);
    if (!found.programCalls)
        statements << QStringLiteral("REVOKE EXECUTE ON %1 FROM %2").arg(kSetConfig, program);
    // GRANT and REVOKE write the rights out; rights that were the server's own go back to none written.
    if (found.rightsUnwritten)
        statements << QStringLiteral("UPDATE pg_catalog.pg_proc SET proacl = NULL WHERE oid OPERATOR(pg_catalog.=) ") +
                          kSetConfigOid;
    Connection connection(superuser_);
    Transaction transaction(connection);
    for (const QString& statement : statements)
        connection.execute(statement);
    transaction.commit();
}

}  // namespace db
