#pragma once

#include "platform/db/ConnectionSettings.h"

namespace signon {

// Whether the settings name an SQLite file that is not there yet.
bool isMissingFile(const db::ConnectionSettings& settings);

}  // namespace signon
