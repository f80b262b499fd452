#pragma once

namespace db {

class Connection;

// Refuses (inv::Error) a PostgreSQL session of a superuser in a database of another role: every
// function and trigger that role made would run with a superuser's rights. The owner works on its
// database itself, and what only a superuser may do runs on a connection of the superuser's own
// (ReadOnlyReads::giveReader). Run right after the connection opens, before any statement that
// could reach what the role made. Nothing for SQLite, which has no roles.
void refuseAnotherRolesSuperuser(Connection& connection);

}  // namespace db
