/*
 * Runs both lookup windows through one shared sequence: each entry point sets up a window on the
 * stack, then chooseIn loads it and either takes the single match at once or shows the window
 * modally. The chosen code comes back through gLookupCode.
 */
#include "shell/lookup/LookupProtocol.h"

#include "platform/ui/Modal.h"
#include "shell/lookup/frmItemLookup.h"
#include "shell/lookup/frmLookup.h"
#include "shell/lookup/modLookup.h"

namespace shell {

namespace {

// Load without showing; one matching row is taken at once, otherwise the user picks or cancels.
QString chooseIn(LookupWindow& window) {
    window.Load();
    if (window.blnExactMatch())
        gLookupCode = window.SearchString();
    else
        ui::showModal(&window);
    // A cancelled window leaves gLookupCode as Load emptied it, so nothing chosen returns an empty
    // code.
    return gLookupCode;
}

}  // namespace

QString RunLookup(int lookupType, const QString& searchString, const QString& openOn) {
    frmLookup window;
    window.setSearchString(searchString);
    window.setOpenOn(openOn);
    window.setLookupType(lookupType);
    return chooseIn(window);
}

QString RunItemLookup(const QString& searchString, const QString& locationName,
                      const QString& locationCode, const QString& openOn) {
    frmItemLookup window;
    window.setSearchString(searchString);
    window.setOpenOn(openOn);
    window.setLocationName(locationName);
    window.setLocationCode(locationCode);
    return chooseIn(window);
}

}  // namespace shell
