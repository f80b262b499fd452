#include "database/procedures/PickListEntry.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// (LocationID): the location's type of the given code table as one pick-list entry (name,
// blanks, key) in the column named like the table's name column; no row when the location has
// none. A key whose type row is gone still comes back, with an empty name, so that a save
// keeps it.
db::Recordset locationTypeEntry(db::Connection& connection, const QVariantList& args,
                                const QString& keyColumn, const QString& typeTable,
                                const QString& nameColumn) {
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT COALESCE(T.%3, ''), L.%1 FROM tbInvLocation L "
                       "LEFT OUTER JOIN %2 T ON T.%1 = L.%1 "
                       "WHERE L.LocationID = ? AND L.%1 IS NOT NULL AND NOT L.%1 = ''")
            .arg(keyColumn, typeTable, nameColumn),
        {args.value(0).toString().trimmed()});
    return pickListEntries(row, nameColumn);
}

db::Recordset getLocationType(db::Connection& connection, const QVariantList& args) {
    return locationTypeEntry(connection, args, QStringLiteral("LocationTypeID"),
                             QStringLiteral("tbInvLocationType"), QStringLiteral("LocationType"));
}

db::Recordset getBusinessType(db::Connection& connection, const QVariantList& args) {
    return locationTypeEntry(connection, args, QStringLiteral("BusinessTypeID"),
                             QStringLiteral("tbInvBusinessType"), QStringLiteral("BusinessType"));
}

}  // namespace

void registerReferenceTableProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("Inventory_GetLocationType"), getLocationType);
    registry.add(QStringLiteral("Inventory_GetBusinessType"), getBusinessType);
}

}  // namespace database
