#pragma once

#include "business/CodeTable.h"

namespace business {

// A unit of measure of items and order lines (tbInvUnitOfMeasure).
class clsUnitOfMeasure : public CodeTable<NumericKey> {
public:
    clsUnitOfMeasure();
    using CodeTable::Update;

    // Reads on the signed-on user's connection, so it works without ActiveConnection. A
    // failure is shown in a message box (the failed operation's source) and gives false.
    bool LoadUOM(int UnitOfMeasureID);
    // Lookup "Unit of Measure"; the chosen unit is loaded through LoadUOM.
    bool SearchUOM(const QString& UOMID);
};

}  // namespace business
