#pragma once

#include "platform/db/ConnectionSettings.h"

namespace signon {

// The workstation's configured database (settings group "Connection"). Without a setting it is
// inventory.db in the program's data folder (~/.local/share/Inventory System); a database that
// an earlier version made one folder deeper (.../Inventory System/Inventory System) stays in
// use where it is. Nothing is created here.
db::ConnectionSettings workstationDatabase();

// Whether the settings name an SQLite file that is not there yet.
bool isMissingFile(const db::ConnectionSettings& settings);

}  // namespace signon
