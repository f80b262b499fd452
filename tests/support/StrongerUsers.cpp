#include "support/StrongerUsers.h"

namespace test_support {

StrongerUsers::StrongerUsers(const db::ConnectionSettings& database)
    : inherits_(database, QStringLiteral("LOGIN INHERIT IN ROLE ") + superuserName()),
      member_(database, QStringLiteral("LOGIN NOINHERIT IN ROLE ") + superuserName()),
      createRole_(database, QStringLiteral("LOGIN CREATEROLE")),
      bypassesRowSecurity_(database, QStringLiteral("LOGIN BYPASSRLS")),
      replicates_(database, QStringLiteral("NOLOGIN REPLICATION")),
      replicatesMember_(database, QStringLiteral("LOGIN NOINHERIT IN ROLE ") + replicates_.name()),
      readsAll_(database, QStringLiteral("LOGIN IN ROLE pg_read_all_data")),
      signals_(database, QStringLiteral("LOGIN IN ROLE pg_signal_backend")),
      monitors_(database, QStringLiteral("LOGIN IN ROLE pg_monitor")),
      users_{{"the superuser", QString()},
             {"a member of the superuser's role, with INHERIT", inherits_.name()},
             {"a member of the superuser's role, without INHERIT", member_.name()},
             {"a role with CREATEROLE", createRole_.name()},
             {"a role with BYPASSRLS", bypassesRowSecurity_.name()},
             {"a member of a role with REPLICATION, without INHERIT", replicatesMember_.name()},
             {"a member of pg_read_all_data", readsAll_.name()},
             {"a member of pg_signal_backend", signals_.name()},
             {"a member of pg_monitor", monitors_.name()}} {}

QString lockWaitingTarget(const db::ConnectionSettings& database, const QString& user) {
    QString target = superuserTarget(database);
    if (!user.isEmpty())
        target += QStringLiteral(" user=") + user;
    return target + QStringLiteral(" options='-c lock_timeout=500'");
}

void giveToTheSuperuser(const db::ConnectionSettings& database, const QString& role) {
    const auto superuser = openAsSuperuser(database);
    superuser->execute(handOverOwnership(role, superuserName()));
    superuser->execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database.database, superuserName()));
}

const std::vector<AnotherRolesHolding>& anotherRolesHoldings() {
    static const std::vector<AnotherRolesHolding> holdings = {
        {"nothing of another role", QString()},
        {"a large object of another role", QStringLiteral("SELECT pg_catalog.lo_create(0)")},
        {"default privileges of another role",
         QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT SELECT ON TABLES TO PUBLIC")},
        {"a function of another role's temporary schema, its session open",
         QStringLiteral("CREATE FUNCTION pg_temp.held() RETURNS integer LANGUAGE sql AS 'SELECT 1'")},
    };
    return holdings;
}

TablesHeld::TablesHeld(const db::ConnectionSettings& database) : superuser_(openAsSuperuser(database)) {
    held_.emplace(*superuser_);
    superuser_->execute(QStringLiteral(R"(DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT n.nspname, c.relname FROM pg_catalog.pg_class c
                 JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace
             WHERE c.relkind OPERATOR(pg_catalog.=) ANY ('{r,p,v,m}')
                 AND NOT pg_catalog.starts_with(n.nspname, 'pg_')
                 AND n.nspname OPERATOR(pg_catalog.<>) 'information_schema' LOOP
        EXECUTE pg_catalog.format('LOCK TABLE %I.%I IN ACCESS EXCLUSIVE MODE', t.nspname, t.relname);
    END LOOP;
END $$)"));
}

QString moreThanTheRoleRefusal(const QString& target) {
    return QStringLiteral(
               "The connection %1 signs on as a user that can do more than the program's role: a PostgreSQL "
               "superuser, a role with CREATEROLE, BYPASSRLS or REPLICATION, a member of such a role, or a member "
               "of any of the server's predefined roles but pg_database_owner (pg_read_server_files, "
               "pg_write_server_files, pg_execute_server_program, pg_read_all_data, pg_write_all_data, "
               "pg_signal_backend, pg_monitor and the others). The program never works as such a user, whatever the "
               "database holds. Sign on as "
               "the program's role: the database's own role, the one that inventory-admin init ran as, which owns "
               "the tables.")
        .arg(db::ConnectionSettings::parse(target).displayName());
}

}  // namespace test_support
