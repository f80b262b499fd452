#include "session/Session.h"
#pragma once

#include <QString>

namespace shell {

// The lookup protocol every search member follows: load the window without showing it (which
// empties gLookupCode and runs the search); when the search text matches exactly one row take
// its code at once, otherwise show the window modally (ui::showModal) for the user to pick or
// cancel. Returns the chosen code, also left in gLookupCode; empty when nothing was chosen.
// Runs on the signed-on user's connection (session::SQLConnection()).

// frmLookup: suppliers, terms, units of measure, group types, requisition reasons (the lists of
// business::LookupType). A list that shows openOn (the code its box holds) opens on that row.
QString RunLookup(int lookupType, const QString& searchString, const QString& openOn = QString());

// frmItemLookup ("Product Search"): the item master when locationCode is blank, otherwise the
// items active at that location; locationName is only shown. A list that shows openOn opens on
// that item's row.
QString RunItemLookup(const QString& searchString, const QString& locationName = QString(),
                      const QString& locationCode = QString(), const QString& openOn = QString());

}  // namespace shell
