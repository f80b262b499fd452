#pragma once

#include "platform/db/ConnectionSettings.h"

namespace signon {

// Whether the settings name an SQLite file where nothing stands yet (a link there that leads
// nowhere is named by the check of the files).
bool isMissingFile(const db::ConnectionSettings& settings);

}  // namespace signon
