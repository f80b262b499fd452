/*
 * Holds the one Lookups that setLookups installs; lookups() hands it out and throws error -1 while
 * none is installed.
 */
#include "business/Lookups.h"

#include "platform/core/Error.h"

namespace business {

namespace {
Lookups* gLookups = nullptr;
}

void setLookups(Lookups* lookups) { gLookups = lookups; }

Lookups& lookups() {
    if (!gLookups)
        throw inv::Error(-1, QStringLiteral("Lookup"), QStringLiteral("No lookup window is installed."));
    return *gLookups;
}

}  // namespace business
