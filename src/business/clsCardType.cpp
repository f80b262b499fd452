/*
 * Binds the code-table behaviour to tbPharmaCardType with a numeric CardTypeID key; LoadCardType
 * reads one card type by number.
 */
#include "business/clsCardType.h"

namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsCardType", "tbPharmaCardType", "CardTypeID", "CardTypeName", "Status", "LoadCardType"};
}

clsCardType::clsCardType() : CodeTable(kDefinition) {}

bool clsCardType::LoadCardType(int CardTypeID) { return loadCode(CardTypeID); }

}  // namespace business
