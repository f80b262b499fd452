/*
 * Binds the code-table behaviour to tbInvCategory, whose Active column serves as its status; Load
 * reads one category by its code.
 */
#include "business/clsCategory.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsCategory", "tbInvCategory", "CategoryID", "Category", "Active", "Load"};
}

clsCategory::clsCategory() : CodeTable(kDefinition) {}

bool clsCategory::Load(const QString& CategoryID) { return loadCode(CategoryID); }

}  // namespace business
