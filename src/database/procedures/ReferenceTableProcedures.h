#pragma once

// The reference tables' procedures. How a procedure is added: Procedures.h.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The location's type (Inventory_GetLocationType) or business type (Inventory_GetBusinessType)
// as a pick-list entry (name, blanks, key); nothing when the location has none. A key whose type
// row is gone still comes back, with an empty name, so that a save keeps it.
std::optional<QString> Inventory_GetLocationType(db::Connection& connection, const QString& locationID);
std::optional<QString> Inventory_GetBusinessType(db::Connection& connection, const QString& locationID);

}  // namespace database
