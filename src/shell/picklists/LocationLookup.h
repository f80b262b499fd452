#pragma once

#include <QString>

namespace shell {

// Finds a location by its name (any case) on the signed-on connection. Not found: locationID ""
// and false, without a message. Found: locationID, and warehouseOrDispensing when the location
// is a warehouse or a dispensing area. With checkAccess the site's department access flag
// (gDeptAccess) must allow the location: an empty flag allows none, "A" every one, any other
// flag the locations without an inventory type or whose type contains it; a refusal says
// "Unauthorized Access...", empties locationID and returns false. A database failure is shown
// and returns false.
bool GetLocationByName(const QString& locationName, QString& locationID,
                       bool& warehouseOrDispensing, bool checkAccess);

}  // namespace shell
