#include "support/Superuser.h"

#include "platform/core/Error.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"

#include <QCoreApplication>

namespace test_support {

QString superuserServer() {
    const QString superuser = qEnvironmentVariable("INVENTORY_TEST_PG_SUPERUSER");
    if (superuser.isEmpty())
        throw inv::Error(QStringLiteral("INVENTORY_TEST_PG_SUPERUSER is not set: the PostgreSQL tests need a superuser's "
                                        "connection string of the server for what only a superuser may do, and "
                                        "INVENTORY_TEST_PG, the program's role, may not be one."));
    return superuser;
}

QString superuserTarget(const db::ConnectionSettings& database) {
    return superuserServer() + QStringLiteral(" dbname=") + database.database;
}

db::ConnectionSettings superuserSettings(const QString& database) {
    db::ConnectionSettings settings = db::ConnectionSettings::parse(superuserServer());
    if (!database.isEmpty())
        settings.database = database;
    settings.superusersOwnStep = true;
    return settings;
}

std::unique_ptr<db::Connection> openAsSuperuser(const db::ConnectionSettings& database) {
    return std::make_unique<db::Connection>(superuserSettings(database.database));
}

void dropReportReader(const db::ConnectionSettings& database) {
    const QString reader = db::quotedIdentifier(db::ReadOnlyReads::readerName(database.database));
    const auto superuser = openAsSuperuser(database);
    superuser->execute(QStringLiteral("DROP OWNED BY %1").arg(reader));
    superuser->execute(QStringLiteral("DROP ROLE %1").arg(reader));
}

TestRole::TestRole(const db::ConnectionSettings& database, const QString& clauses)
    : database_(database) {
    static int counter = 0;
    name_ = QStringLiteral("inv_test_role_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    openAsSuperuser(database_)->execute(QStringLiteral("CREATE ROLE %1 %2").arg(name_, clauses));
}

TestRole::~TestRole() {
    try {
        const auto superuser = openAsSuperuser(database_);
        superuser->execute(QStringLiteral("DROP OWNED BY %1").arg(name_));
        superuser->execute(QStringLiteral("DROP ROLE %1").arg(name_));
    } catch (const inv::Error& e) {
        qWarning("Could not drop the test role %s: %s", qPrintable(name_), e.what());
    }
}

QString TestRole::target() const {
    return superuserTarget(database_) + QStringLiteral(" user=") + name_;
}

QString superuserName() {
    return db::Connection(superuserSettings()).scalar(QStringLiteral("SELECT SESSION_USER")).toString();
}

QString plantedGrab(const QString& gain) {
    // One line: a script splits its statements at semicolons that end one.
    return QStringLiteral("DECLARE become name; BEGIN "
                          "SELECT r.rolname INTO become FROM pg_catalog.pg_roles r "
                          "WHERE r.rolsuper AND pg_catalog.pg_has_role(SESSION_USER, r.oid, 'MEMBER') LIMIT 1; "
                          "IF become IS NOT NULL THEN EXECUTE pg_catalog.format('SET ROLE %I', become); END IF; "
                          "GRANT pg_execute_server_program TO %1; "
                          "EXCEPTION WHEN OTHERS THEN NULL; END;")
        .arg(gain);
}

QString handOverOwnership(const QString& from, const QString& to) {
    // Schemas first (the new owner then may create in them), sequences last (one a column owns
    // goes with its table).
    return QStringLiteral(R"(DO $$
DECLARE
    made record;
BEGIN
    LOOP
        SELECT o.type, o.identity INTO made
        FROM pg_catalog.pg_shdepend d, pg_catalog.pg_identify_object(d.classid, d.objid, 0) o
        WHERE d.dbid = (SELECT oid FROM pg_catalog.pg_database WHERE datname = pg_catalog.current_database())
            AND d.refobjid = '%1'::regrole AND d.deptype = 'o' AND d.classid <> 'pg_catalog.pg_default_acl'::regclass
        ORDER BY o.type <> 'schema', o.type = 'sequence'
        LIMIT 1;
        EXIT WHEN NOT FOUND;
        EXECUTE pg_catalog.format('ALTER %s %s OWNER TO %I',
                                  CASE made.type WHEN 'composite type' THEN 'type' ELSE made.type END,
                                  made.identity, '%2');
    END LOOP;
    FOR made IN SELECT CASE a.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' THEN 'SEQUENCES'
                           WHEN 'f' THEN 'FUNCTIONS' WHEN 'T' THEN 'TYPES' ELSE 'SCHEMAS' END AS kind,
                       g.grantee
                FROM pg_catalog.pg_default_acl a, pg_catalog.aclexplode(a.defaclacl) g
                WHERE a.defaclrole = '%1'::regrole AND g.grantee <> a.defaclrole LOOP
        EXECUTE pg_catalog.format('ALTER DEFAULT PRIVILEGES FOR ROLE %I REVOKE ALL ON %s FROM %s', '%1', made.kind,
                                  CASE made.grantee WHEN 0 THEN 'PUBLIC'
                                  ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(made.grantee)) END);
    END LOOP;
END $$)")
        .arg(from, to);
}

}  // namespace test_support
