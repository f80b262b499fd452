/*
 * Binds the shared code-table behaviour to tbInvBusinessType, keyed by BusinessTypeID; Load reads
 * one business type through the base class's loadCode.
 */
#include "business/clsBusinessType.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsBusinessType", "tbInvBusinessType", "BusinessTypeID", "BusinessType", "Status", "Load"};
}

clsBusinessType::clsBusinessType() : CodeTable(kDefinition) {}

bool clsBusinessType::Load(const QString& BusinessTypeID) { return loadCode(BusinessTypeID); }

}  // namespace business
