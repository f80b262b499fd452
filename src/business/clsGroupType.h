#pragma once

#include "business/CodeTable.h"

namespace business {

// An item group type (tbInvGroupType).
class clsGroupType : public CodeTable<NumericKey> {
public:
    clsGroupType();
    using CodeTable::Update;

    bool LoadUOM(int UnitOfMeasureID);
    // Lookup "Group Type"; the chosen code is loaded through LoadUOM.
    bool SearchUOM(const QString& UOMID);
};

}  // namespace business
