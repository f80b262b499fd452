#pragma once

#include "business/CodeTable.h"

namespace business {

struct TermsFields : CodeFields<int> {
    int NumberOfDays = 0;
};

// Terms of payment (tbInvTerms). Read only: the terms window saves them itself.
class clsTerms : public CodeTable<NumericKey, TermsFields> {
public:
    clsTerms();

    BUSINESS_PROPERTY(int, NumberOfDays)

    // The row with the code, or else with exactly the (trimmed) description; code 0 resets.
    bool LoadTerms(int TermsID, const QString& TermDesc);
    // Lookup "Terms of Payment"; the chosen code is loaded with an empty description.
    bool SearchTerms(const QString& TermsID);
};

}  // namespace business
