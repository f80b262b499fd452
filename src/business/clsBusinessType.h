#pragma once

#include "business/CodeTable.h"

namespace business {

// A business type of locations (tbInvBusinessType).
class clsBusinessType : public CodeTable<NumberTextKey> {
public:
    clsBusinessType();
    using CodeTable::Update;

    bool Load(const QString& BusinessTypeID);
};

}  // namespace business
