/*
 * Binds the code-table behaviour to tbInvClassification with letter codes, "A" as the default
 * status and the ClassificationTable right. It adds the ClassificationType column to the shared
 * code columns.
 */
#include "business/clsItemClass.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsItemClass",           "tbInvClassification",
                                      "ItemClassificationID",   "ItemClassificationName",
                                      "Status",                 "LoadItemClass",
                                      "A",                      database::Right::ClassificationTable};
}

// A null ClassificationType reads as "N". Because the column is declared with columns::text it
// also carries a write value, unlike a readOnly column.
clsItemClass::clsItemClass()
    : CodeTable(kDefinition, {columns::text("ClassificationType", &ItemClassFields::ClassType,
                                            QStringLiteral("N"))}) {}

bool clsItemClass::LoadItemClass(const QString& ItemClassificationID) {
    return loadCode(ItemClassificationID);
}

}  // namespace business
