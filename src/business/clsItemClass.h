#pragma once

#include "business/CodeTable.h"

namespace business {

struct ItemClassFields : CodeFields<QString> {
    QString ClassType;  // "D" drug, "N" non-drug
};

// An item classification (tbInvClassification): one-letter codes; a new one (Code blank or
// "New") takes the letter after the highest code's.
class clsItemClass : public CodeTable<LetterKey, ItemClassFields> {
public:
    clsItemClass();
    using CodeTable::Update;

    BUSINESS_PROPERTY(QString, ClassType)

    // A null Status reads as "A", a null ClassificationType as "N".
    bool LoadItemClass(const QString& ItemClassificationID);
};

}  // namespace business
