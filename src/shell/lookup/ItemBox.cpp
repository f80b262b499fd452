/*
 * Passes an empty search text when asked, so every item of the location lists, and always passes
 * the code as the row to open on.
 */
#include "shell/lookup/ItemBox.h"

#include "business/clsItem.h"

namespace shell {

bool SearchItemOf(business::clsItem& item, const QString& code, bool asked, const QString& locationName,
                  const QString& locationID) {
    return item.SearchItem(asked ? QString() : code, locationName, locationID, code);
}

}  // namespace shell
