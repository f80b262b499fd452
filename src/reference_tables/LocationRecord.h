#pragma once

#include "platform/db/HeldRecord.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace reference_tables {

// One location (tbInvLocation) as the location window shows and saves it. The warehouse and
// dispensing-area flags are plain yes/no here; the table keeps them inverted (0 = yes).
struct LocationEntry {
    QString code;  // LocationID; empty for a new location
    QString description;
    QString status = QStringLiteral("A");
    bool warehouse = false;
    bool dispensingArea = false;
    bool allowedForPO = false;
    QString rrPrefix;
    QString poPrefix;
    bool supplyPrice = false;  // isPirvanPrice
    double markUp = 0;
    bool excludePriceUpdate = false;
    bool specialArea = false;  // one of the pharmacy's special areas (master inventory list)
    bool warehouseSupplied = false;  // stocked from the warehouses (below-minimum report)
    // The location's type and business type: keys when saving; as loaded, the pick-list
    // entries (name, blanks, key) that the two procedures return, empty for none.
    QString locationType;
    QString businessType;
};

// The location of that code with its two types, or nothing when there is no such row.
std::optional<LocationEntry> loadLocation(db::Connection& connection, const QString& code);

// What the location window read of the location, for its save (nothing held for a new one:
// nothing is read for it).
db::HeldRecord heldLocation(db::Connection& connection, const QString& code);
// What the window's boxes show of the location it read, as its save gives them: a field that
// gives the same at the save was not changed by its user (db::HeldRecord::setShown).
void showLocation(db::HeldRecord& held, const LocationEntry& shown);

// Saves the location and its two type keys in one transaction: through clsLocation (a new
// location under the highest numeric code plus one), then the types under the code saved. Of a
// location the window read only the fields its user changed are written (db::HeldRecord).
// Returns that code; the held record then holds what was saved.
QString saveLocation(db::Connection& connection, db::HeldRecord& held, const LocationEntry& location);

// The active location types and business types as pick-list entries (name, blanks, key) in the
// column LocationType or BusinessType, by name.
db::Recordset locationTypeList(db::Connection& connection);
db::Recordset businessTypeList(db::Connection& connection);

}  // namespace reference_tables
