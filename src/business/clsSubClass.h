#pragma once

#include "business/CodeTable.h"

namespace business {

// An item sub-classification (tbInvSubClass).
class clsSubClass : public CodeTable<NumberTextKey> {
public:
    clsSubClass();
    using CodeTable::Update;

    bool Load(const QString& SubClassID);
};

}  // namespace business
