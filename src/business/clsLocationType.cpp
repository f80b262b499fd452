/*
 * Binds location types to the generic code table, with tbInvLocationType keyed by LocationTypeID
 * and LocationType as its text.
 */
#include "business/clsLocationType.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsLocationType", "tbInvLocationType", "LocationTypeID", "LocationType", "Status", "Load"};
}

clsLocationType::clsLocationType() : CodeTable(kDefinition) {}

bool clsLocationType::Load(const QString& LocationTypeID) { return loadCode(LocationTypeID); }

}  // namespace business
