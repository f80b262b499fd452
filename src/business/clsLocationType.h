#pragma once

#include "business/CodeTable.h"

namespace business {

// A location type (tbInvLocationType).
class clsLocationType : public CodeTable<NumberTextKey> {
public:
    clsLocationType();
    using CodeTable::Update;

    bool Load(const QString& LocationTypeID);
};

}  // namespace business
