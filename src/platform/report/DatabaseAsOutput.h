#pragma once

#include <QString>

namespace db {
struct ConnectionSettings;
}

namespace report {

// Refuses (inv::Error) a report's output file at path that would destroy a database: one of the
// files of the database given (there or still to come, such as its journal), found by its name
// or as the same file (a link to one included), or any SQLite database. Paths are shown with
// their control characters written out, so that the message stays one line.
void refuseDatabaseAsOutput(const QString& path, const db::ConnectionSettings& database);

}  // namespace report
