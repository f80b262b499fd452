#pragma once

#include <QString>

namespace shell {

// The code chosen in the last lookup window: emptied when a lookup window loads, set by a
// pick (or by the one-match shortcut), left empty by a cancelled lookup.
extern QString gLookupCode;

}  // namespace shell
