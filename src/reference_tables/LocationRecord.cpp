/*
 * Moves one location between a tbInvLocation row and a LocationEntry. Loading reads most fields
 * through clsLocation, then reads the special-area and warehouse-supplied flags straight from the
 * row and the two types through procedures. Saving fills a clsLocation through fillLocation and
 * lets it Update inside a transaction. It then writes the types and flags under the code the
 * object ends with, through the held record or a plain UPDATE. showLocation builds the shown
 * fields through the same fillLocation and type fields as the save, so unchanged boxes compare
 * equal.
 */
#include "reference_tables/LocationRecord.h"

#include "business/clsLocation.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/ReferenceTableProcedures.h"
#include "platform/db/Connection.h"

namespace reference_tables {

namespace {

db::Recordset typeList(db::Connection& connection, const QString& table, const QString& keyColumn,
                       const QString& nameColumn) {
    // Nulls become '' for the name and '0' for the key, only status 'A' rows are listed, and
    // pickListEntries shapes the rows under the nameColumn caption.
    return database::pickListEntries(
        connection.open(QStringLiteral("SELECT COALESCE(%1, ''), COALESCE(%2, '0') FROM %3 "
                                       "WHERE Status = 'A' ORDER BY %1, %2")
                            .arg(nameColumn, keyColumn, table)),
        nameColumn);
}

}  // namespace

std::optional<LocationEntry> loadLocation(db::Connection& connection, const QString& code) {
    business::clsLocation location;
    location.setActiveConnection(&connection);
    // A code with no row gives nullopt before anything else is read.
    if (!location.LoadLocation(code))
        return std::nullopt;
    LocationEntry entry;
    entry.code = location.Code();
    entry.description = location.Description();
    entry.status = location.Status();
    // The table stores these flags inverted: IsWareHouse() 0 gives warehouse true, and 1 gives
    // false.
    entry.warehouse = location.IsWareHouse() == 0;
    entry.dispensingArea = location.isDispensingArea() == 0;
    entry.allowedForPO = location.AllowedForPO();
    entry.rrPrefix = location.RRPrefix();
    entry.poPrefix = location.POPrefix();
    entry.supplyPrice = location.IsPirvanPrice();
    entry.markUp = location.MarkUp();
    entry.excludePriceUpdate = location.ExcludePriceUpdate();
    // These two columns are not kept by clsLocation, so they are read directly. Any value but 1, a
    // null included (toInt gives 0), reads as false.
    const db::Recordset flags = connection.open(
        QStringLiteral("SELECT isSpecialArea, isWarehouseSupplied FROM tbInvLocation WHERE LocationID = ?"), {entry.code});
    entry.specialArea = flags.valueAt(0, 0).toInt() == 1;
    entry.warehouseSupplied = flags.valueAt(0, 1).toInt() == 1;
    // When a procedure returns nothing, that type is left empty.
    entry.locationType = database::Inventory_GetLocationType(connection, entry.code).value_or(QString());
    entry.businessType = database::Inventory_GetBusinessType(connection, entry.code).value_or(QString());
    return entry;
}

db::HeldRecord heldLocation(db::Connection& connection, const QString& code) {
    db::HeldRecord held({QStringLiteral("tbInvLocation"), {QStringLiteral("LocationID")}, {}},
                        QStringLiteral("Location %1").arg(code.trimmed()));
    if (!code.trimmed().isEmpty())  // a new location is read from nothing
        held.load(connection, {code.trimmed()});
    return held;
}

namespace {

// The location object as the entry gives it. A code no row has (the window's "New") takes the
// next free code when it is saved.
void fillLocation(business::clsLocation& location, const LocationEntry& entry) {
    location.setCode(entry.code.isEmpty() ? QStringLiteral("New") : entry.code);
    location.setDescription(entry.description.trimmed());
    // Inverted back for storage: warehouse true is written as 0, matching the read in
    // loadLocation.
    location.setIsWareHouse(entry.warehouse ? 0 : 1);
    location.setisDispensingArea(entry.dispensingArea ? 0 : 1);
    location.setAllowedForPO(entry.allowedForPO);
    location.setStatus(entry.status);
    location.setRRPrefix(entry.rrPrefix);
    location.setPOPrefix(entry.poPrefix);
    location.setIsPirvanPrice(entry.supplyPrice);
    location.setMarkUp(entry.markUp);
    location.setExcludePriceUpdate(entry.excludePriceUpdate);
}

// The types and the special-area and warehouse flags, which the location object does not keep.
QVariantMap typeFields(const LocationEntry& entry) {
    return {{QStringLiteral("LocationTypeID"), entry.locationType.trimmed()},
            {QStringLiteral("BusinessTypeID"), entry.businessType.trimmed()},
            {QStringLiteral("isSpecialArea"), entry.specialArea ? 1 : 0},
            {QStringLiteral("isWarehouseSupplied"), entry.warehouseSupplied ? 1 : 0}};
}

}  // namespace

void showLocation(db::HeldRecord& held, const LocationEntry& shown) {
    business::clsLocation location;
    fillLocation(location, shown);
    // The location fields come from the same heldFields as the save, and the type fields are
    // merged in, so the comparison covers all columns the save writes.
    QVariantMap fields = location.heldFields();
    fields.insert(typeFields(shown));
    held.setShown(fields);
}

QString saveLocation(db::Connection& connection, db::HeldRecord& held, const LocationEntry& entry) {
    // Both the object's Update and the type write run before commit, so commit is reached only
    // when both return.
    db::Transaction transaction(connection);
    business::clsLocation location;
    location.setActiveConnection(&connection);
    location.setHeld(&held);
    fillLocation(location, entry);
    location.Update();
    // The types and the special-area and warehouse flags go under the code the row was saved
    // with, a new location's included.
    const QString code = location.Code().trimmed();
    const QVariantMap types = typeFields(entry);
    // When the held record holds a row, the types go through held.save with it. Otherwise a plain
    // UPDATE writes all four columns under the code just saved.
    if (held.holds())
        held.save(connection, types);
    else
        connection.execute(QStringLiteral("UPDATE tbInvLocation SET LocationTypeID = ?, BusinessTypeID = ?, "
                                          "isSpecialArea = ?, isWarehouseSupplied = ? WHERE LocationID = ?"),
                           {entry.locationType.trimmed(), entry.businessType.trimmed(), entry.specialArea ? 1 : 0,
                            entry.warehouseSupplied ? 1 : 0, code});
    transaction.commit();
    // After commit the held record takes the saved code and the location and type fields together.
    // A later save of the same entry then compares against what was written.
    QVariantMap saved = location.savedFields();
    saved.insert(types);
    held.saved({code}, saved);
    return code;
}

// Lists the active entries of tbInvLocationType, by LocationType then LocationTypeID.
db::Recordset locationTypeList(db::Connection& connection) {
    return typeList(connection, QStringLiteral("tbInvLocationType"), QStringLiteral("LocationTypeID"),
                    QStringLiteral("LocationType"));
}

db::Recordset businessTypeList(db::Connection& connection) {
    return typeList(connection, QStringLiteral("tbInvBusinessType"), QStringLiteral("BusinessTypeID"),
                    QStringLiteral("BusinessType"));
}

}  // namespace reference_tables
