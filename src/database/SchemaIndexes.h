#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <vector>

namespace database {

// An index that the schema's files make: its name as written there, and the statement that makes it.
struct SchemaIndex {
    QString name;
    QString statement;
};

// The indexes that a database of the current schema holds on a backend, in the order they are
// made: those that version 1's files and the backend's upgrade steps make, less those that a later
// step drops, by name or with their table (a table renamed keeps them).
std::vector<SchemaIndex> schemaIndexes(db::Backend backend);

}  // namespace database
