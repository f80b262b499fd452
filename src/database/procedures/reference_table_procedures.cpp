/*
 * Looks up a location's location type and business type as pick-list entries through one query
 * template that joins tbInvLocation to the named code table.
 */
#include "database/procedures/PickListEntry.h"
#include "database/procedures/ReferenceTableProcedures.h"
#include "platform/db/Connection.h"

namespace database {

namespace {

// The location's type of the given code table as one pick-list entry.
std::optional<QString> locationTypeEntry(db::Connection& connection, const QString& locationID,
                                         const QString& keyColumn, const QString& typeTable,
                                         const QString& nameColumn) {
    // %1 is the key column, %2 the code table and %3 its name column. A location whose key is null
    // or blank gives no row. A key missing from the code table still gives an entry, with an empty
    // name.
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(T.%3, ''), L.%1 FROM tbInvLocation L "
                       "LEFT OUTER JOIN %2 T ON T.%1 = L.%1 "
                       "WHERE L.LocationID = ? AND L.%1 IS NOT NULL AND NOT L.%1 = ''")
            .arg(keyColumn, typeTable, nameColumn),
        {locationID.trimmed()});
    if (row.isEmpty())
        return std::nullopt;
    // The name (column 0) and the key (column 1) are passed to pickListEntry in that order.
    return pickListEntry(row.valueAt(0, 0).toString(), row.valueAt(0, 1).toString());
}

}  // namespace

std::optional<QString> Inventory_GetLocationType(db::Connection& connection, const QString& locationID) {
    return locationTypeEntry(connection, locationID, QStringLiteral("LocationTypeID"),
                             QStringLiteral("tbInvLocationType"), QStringLiteral("LocationType"));
}

std::optional<QString> Inventory_GetBusinessType(db::Connection& connection, const QString& locationID) {
    return locationTypeEntry(connection, locationID, QStringLiteral("BusinessTypeID"),
                             QStringLiteral("tbInvBusinessType"), QStringLiteral("BusinessType"));
}

}  // namespace database
