#pragma once

#include "business/CodeTable.h"

namespace business {

// An item category (tbInvCategory); Status is the column Active.
class clsCategory : public CodeTable<NumberTextKey> {
public:
    clsCategory();
    using CodeTable::Update;

    bool Load(const QString& CategoryID);
};

}  // namespace business
