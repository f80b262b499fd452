/*
 * Binds item sub-classes to the generic code table, with tbInvSubClass keyed by SubClassID and
 * SubClassDesc as its text.
 */
#include "business/clsSubClass.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsSubClass", "tbInvSubClass", "SubClassID", "SubClassDesc", "Status", "Load"};
}

clsSubClass::clsSubClass() : CodeTable(kDefinition) {}

bool clsSubClass::Load(const QString& SubClassID) { return loadCode(SubClassID); }

}  // namespace business
