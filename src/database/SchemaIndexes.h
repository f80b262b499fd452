#pragma once

#include "platform/db/ConnectionSettings.h"
#include "platform/db/IndexDefinitions.h"

#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// The indexes that a database of the current schema holds on a backend, in the order they are
// made: those that version 1's files and the backend's upgrade steps make, less those that a later
// step drops, by name or with their table (a table renamed keeps them).
std::vector<db::IndexStatement> schemaIndexes(db::Backend backend);

// The indexes of the schema that a database lacked, and those it held of another definition
// under their names, by their names in the schema.
struct IndexesMade {
    QStringList lacking;
    QStringList differing;
};

// Makes every index of the schema that the database lacks, and makes again, as the schema defines
// it, every one whose definition differs (db::indexStandings), inside the caller's transaction.
// An index that cannot be made (a unique one over rows that are duplicates under it) is refused
// (inv::Error) naming it and why.
IndexesMade makeIndexesAsDefined(db::Connection& connection);

}  // namespace database
