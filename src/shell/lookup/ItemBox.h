#pragma once

#include <QString>

namespace business {
class clsItem;
}

namespace shell {

// The item lookup of a box or grid cell that holds an item code, at a location. Asked for (F4,
// Alt+Down, its "..."), it lists every item of the location, open on the row of the code held;
// otherwise it searches the code, and a code that names one item takes it at once. False when
// none was chosen, the item left as it was. Errors reach the caller.
bool SearchItemOf(business::clsItem& item, const QString& code, bool asked, const QString& locationName,
                  const QString& locationID);

}  // namespace shell
