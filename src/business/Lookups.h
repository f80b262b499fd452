#pragma once

#include <QString>

namespace business {

// The lists of the code lookup window frmLookup.
enum LookupType : int {
    LookupSupplier = 1,
    LookupTerms = 2,
    LookupUnitOfMeasure = 3,
    LookupGroupType = 4,
    LookupReason = 6,
};

// How a search member lets the user choose a code: the lookup protocol (the lookup is loaded
// without being shown; one matching row is taken at once, otherwise the user picks or cancels).
// The business objects know no window: the shell installs the lookups that run the lookup
// windows. Each returns the chosen code, empty when nothing was chosen.
class Lookups {
public:
    virtual ~Lookups() = default;
    // frmLookup: suppliers, terms, units of measure, group types. A list that shows openOn (the
    // code its box holds) opens on that row.
    virtual QString chooseCode(LookupType list, const QString& searchText, const QString& openOn) = 0;
    // frmItemLookup: the item master when locationCode is blank, otherwise the items active at
    // that location; locationName is only shown. A list that shows openOn opens on that item's row.
    virtual QString chooseItem(const QString& searchText, const QString& locationName,
                               const QString& locationCode, const QString& openOn) = 0;
};

// Installs the lookups (nullptr: none).
void setLookups(Lookups* lookups);

// The installed lookups; a search without them is a failure.
Lookups& lookups();

}  // namespace business
