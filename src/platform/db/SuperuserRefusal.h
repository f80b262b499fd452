#pragma once

namespace db {

class Connection;

// Refuses (inv::Error) a PostgreSQL session whose user can act as a superuser in any way the
// server allows (superuser itself, a member of a superuser role with or without INHERIT,
// CREATEROLE, or a member of the server-file and server-program roles) in a database holding
// anything another role made: every function, trigger and operator of that role would run with
// a superuser's rights. Ownership is read from the catalogues of every kind of object; a
// superuser's own objects, and the database owner's public schema, count as no other role's.
// Connection runs it as a session's first statement, every name in it qualified. Nothing for
// SQLite, which has no roles.
void refuseAnotherRolesSuperuser(Connection& connection);

}  // namespace db
