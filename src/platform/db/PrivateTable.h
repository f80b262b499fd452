#pragma once

#include <QString>

namespace db {

class Connection;

// A table that holds one connection's rows only: a temporary table of the same name and columns
// as the shared table of the database, which hides the shared one from this connection (and from
// no other) until the connection closes. Statements written against the shared name then read
// and write the private copy. Making it again does nothing, so every use may start with it.
// Report work tables use it: two workstations filling the same report never see or wipe each
// other's rows.
void makePrivateCopy(Connection& connection, const QString& table);

}  // namespace db
