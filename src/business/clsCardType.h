#pragma once

#include "business/CodeTable.h"

namespace business {

// A discount card type (tbPharmaCardType).
class clsCardType : public CodeTable<NumericKey> {
public:
    clsCardType();
    using CodeTable::Update;

    bool LoadCardType(int CardTypeID);
};

}  // namespace business
