/*
 * Binds the code-table behaviour to tbInvGroupType with a numeric GroupCode key. SearchUOM runs
 * the group-type lookup and loads the chosen code through LoadUOM.
 */
#include "business/clsGroupType.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsGroupType", "tbInvGroupType", "GroupCode", "GroupDescription", "Status", "LoadUOM"};
}

clsGroupType::clsGroupType() : CodeTable(kDefinition) {}

bool clsGroupType::LoadUOM(int UnitOfMeasureID) { return loadCode(UnitOfMeasureID); }

bool clsGroupType::SearchUOM(const QString& UOMID) {
    return searchCode(LookupGroupType, UOMID, [this](int code) { return LoadUOM(code); });
}

}  // namespace business
