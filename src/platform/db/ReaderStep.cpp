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

// The reader's name (readerName), cut to the server's 63 bytes, could be another database's. A role
// of that name is this database's reader only when nothing on the server gives it more than the
// program's role gave it: no log-in or attribute, no membership either way but the program's
// role's of it, and nothing it owns or was granted (pg_shdepend) but the grants on what the
// program's role owns inside a database, this one or a copy of it (which holds the same grants
// until it is given a reader of its own), never on what belongs to the server.
void refuseAReaderNotOurs(Connection& connection, const ConnectionSettings& superuser, const QString& database,
                          const QString& programRole) {
    if (database.toUtf8().size() > ReadOnlyReads::kLongestDatabaseName)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The name of the database %1 is longer than %2 bytes, too long for the name "
                                        "of the role its reports read through: give it a shorter name.")
                             .arg(superuser.displayName(), QString::number(ReadOnlyReads::kLongestDatabaseName)));
    const Recordset taken = connection.open(
        QStringLiteral(
            "SELECT r.rolname FROM pg_catalog.pg_roles r, pg_catalog.pg_roles p "
            "WHERE r.rolname OPERATOR(pg_catalog.=) ? AND p.rolname OPERATOR(pg_catalog.=) ? "
            "AND (r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls "
            "OR EXISTS (SELECT FROM pg_catalog.pg_auth_members m WHERE m.member OPERATOR(pg_catalog.=) r.oid) "
            "OR EXISTS (SELECT FROM pg_catalog.pg_auth_members m WHERE m.roleid OPERATOR(pg_catalog.=) r.oid "
            "AND m.member OPERATOR(pg_catalog.<>) p.oid) "
            "OR EXISTS (SELECT FROM pg_catalog.pg_shdepend d "
            "WHERE d.refclassid OPERATOR(pg_catalog.=) 'pg_catalog.pg_authid'::pg_catalog.regclass "
            "AND d.refobjid OPERATOR(pg_catalog.=) r.oid "
            "AND NOT (d.deptype OPERATOR(pg_catalog.=) 'a' AND d.dbid OPERATOR(pg_catalog.<>) 0::pg_catalog.oid "
            "AND EXISTS (SELECT FROM pg_catalog.pg_shdepend o WHERE o.dbid OPERATOR(pg_catalog.=) d.dbid "
            "AND o.classid OPERATOR(pg_catalog.=) d.classid AND o.objid OPERATOR(pg_catalog.=) d.objid "
            "AND o.deptype OPERATOR(pg_catalog.=) 'o' AND o.refclassid OPERATOR(pg_catalog.=) d.refclassid "
            "AND o.refobjid OPERATOR(pg_catalog.=) p.oid))))"),
        {ReadOnlyReads::readerName(database), programRole});
    if (!taken.isEmpty())
        throw inv::Error(-1, kSource,
                         QStringLiteral("The role %1 is there already but is not the report reader of %2: it is "
                                        "another's (it may log in or do more than read, it holds a role or another "
                                        "role holds it, or it owns or was given something in a database), and "
                                        "nothing was granted. Give the database another name, whose reader's name is "
                                        "free.")
                             .arg(taken.valueAt(0, 0).toString(), superuser.displayName()));
}

}  // namespace

ReaderStep::ReaderStep(const ConnectionSettings& superuser, std::function<void()> checked)
    : superuser_(superusersOwnStep(superuser)), checked_(std::move(checked)) {}

bool ReaderStep::make(Connection& program) {
    const QString programRole = program.scalar(QStringLiteral("SELECT SESSION_USER")).toString();
    Connection connection(superuser_);
    const QString grants = connection.dialect().reportReaderRole();
    if (grants.isEmpty())
        return false;
    Transaction transaction(connection);
    connection.executeScript(QStringLiteral("SET LOCAL search_path TO pg_catalog, pg_temp"));
    refuseNoSuperuser(connection, superuser_);
    // From the check to the commit no other session makes, changes, drops or grants a role: its
    // CREATE, ALTER or DROP ROLE, or GRANT of a role, waits for the commit, so what the check found
    // is what the step acts on.
    connection.executeScript(
        QStringLiteral("LOCK TABLE pg_catalog.pg_authid, pg_catalog.pg_auth_members IN SHARE ROW EXCLUSIVE MODE"));
    const QString database = connection.scalar(QStringLiteral("SELECT pg_catalog.current_database()")).toString();
    refuseAReaderNotOurs(connection, superuser_, database, programRole);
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
