#pragma once

#include "business/Record.h"

namespace business {

struct GenericFields {
    QString GenericID;
    QString GenericName;
    QString Classification;  // the formulary classification's name, "" when none
};

// A generic (drug) name with its formulary classification (tbforGeneric); read only.
class clsGeneric : public Record<GenericFields> {
public:
    clsGeneric();

    QString Classification() const { return fields_.Classification; }
    QString GenericName() const { return fields_.GenericName; }
    QString GenericID() const { return fields_.GenericID; }

    // Always reads, also for the code already held.
    bool LoadGeneric(const QString& GenericID);

protected:
    const ColumnMap<GenericFields>& columnMap() const override;
};

}  // namespace business
