#pragma once

namespace db {

class Connection;

// Refuses (inv::Error) a PostgreSQL session whose user can do more than the program's role in any
// way the server allows (superuser itself, a member of a superuser role with or without INHERIT,
// CREATEROLE, or a member of the server-file, server-program, read-all-data and write-all-data
// roles) where code another role chose could run in it, then or while it lives: in a database
// holding anything another role made (pg_database_owner counts, save for the public schema
// PostgreSQL gives it), or where a role other than the session's user and the superusers (PUBLIC
// included) may create in a schema on the session's search path. Ownership is read from the
// catalogues of every kind of object. Connection runs it as a session's first statement, every
// name in it qualified: one statement for any other user, two for one that can do more. Nothing
// for SQLite, which has no roles.
void refuseAnotherRolesSuperuser(Connection& connection);

}  // namespace db
