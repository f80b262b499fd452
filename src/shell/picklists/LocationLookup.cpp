/*
 * Resolves a location name to its LocationID and its warehouse or dispensing flags from
 * tbInvLocation, then optionally checks the department access flag through accessAllowed. Messages
 * are shown here, and results go to the caller through the return value and the out parameters.
 */
#include "shell/picklists/LocationLookup.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

namespace shell {

namespace {

bool accessAllowed(const QString& inventoryType) {
    if (gDeptAccess.isEmpty())
        return false;
    // The containment test is case-sensitive: with gDeptAccess "P", a type "PH" is allowed and
    // "ph" is not.
    return gDeptAccess == QLatin1String("A") || inventoryType.isEmpty() ||
           inventoryType.contains(gDeptAccess, Qt::CaseSensitive);
}

}  // namespace

bool GetLocationByName(const QString& locationName, QString& locationID,
                       bool& warehouseOrDispensing, bool checkAccess) {
    try {
        db::Connection& connection = session::SQLConnection();
        // The name is bound as a parameter to the dialect's case-insensitive comparison on
        // Location. With duplicate names, ordering by LocationID puts the lowest ID first.
        const db::Recordset rs = connection.open(
            QStringLiteral("SELECT LocationID, InventoryType, IsWareHouse, isDispensingArea "
                           "FROM tbInvLocation WHERE %1 ORDER BY LocationID")
                .arg(connection.dialect().equalsInsensitive(QStringLiteral("Location"))),
            {locationName});
        if (rs.isEmpty()) {
            locationID.clear();
            warehouseOrDispensing = false;
            return false;
        }
        locationID = rs.text(QStringLiteral("LocationID"));
        const QString inventoryType =
            NullToDefault(rs.value(QStringLiteral("InventoryType")), QString()).toString();
        // A null flag is not counted as zero, so only an explicit 0 marks a warehouse or
        // dispensing area.
        const auto isZero = [&rs](const char* column) {
            const QVariant v = rs.value(QLatin1String(column));
            return !v.isNull() && v.toInt() == 0;
        };
        warehouseOrDispensing = isZero("IsWareHouse") || isZero("isDispensingArea");
        if (!checkAccess || accessAllowed(inventoryType))
            return true;
        locationID.clear();
        ui::showMessage(QStringLiteral("Unauthorized Access..."));
        return false;
    } catch (const inv::Error& error) {
        ui::showMessage(error.description());
        return false;
    }
}

}  // namespace shell
