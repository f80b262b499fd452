#pragma once

namespace db {

class Connection;

// Refuses (inv::Error) a PostgreSQL session whose user can do more than the program's role in any
// way the server allows: a superuser, a role with CREATEROLE, BYPASSRLS or REPLICATION, a member of
// such a role (with or without INHERIT), or a member of any of the server's predefined roles (the
// server-file, server-program, read-all-data, write-all-data, signal and monitor roles...) but
// pg_database_owner. Such a session is refused whatever the database holds: anything a check
// could find clean as it opens, a grant made while it lives opens again, and the session would run
// what another role then plants. Connection runs it as every session's first statement, every name
// in it qualified, save for the superuser's own step (ConnectionSettings::superusersOwnStep).
// Nothing for SQLite, which has no roles.
void refuseMoreThanTheProgramsRole(Connection& connection);

}  // namespace db
