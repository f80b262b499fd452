#pragma once

// The settings procedures: the users, their rights and locations, the site settings and
// signatories. How a procedure is added: Procedures.h.

#include "database/procedures/UserRightColumns.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// EmployeeCode, EmployeeName of the suite's users whose last name (the whole name of a user kept
// without its parts) or code starts with the text, any case; every user for an empty text. By
// name.
db::Recordset sp_Inv_ListUser(db::Connection& connection, const QString& searchText = QString());

// Location, LocationID of the active locations not yet given to the user, by name.
db::Recordset sp_Inv_UserAvailableLocation(db::Connection& connection, const QString& employeeCode);

// One menu right of the user, by its code 1..29 (its column's place in UserRightColumns.h); a
// user without a row gets one, every other right false. No employee code, or no right of that
// code, is refused.
void sp_Inv_UpdateUserProfile(db::Connection& connection, const QString& employeeCode, int rightCode, bool value);

// The site's default signatories: each officer given is set, an empty code leaving the site
// without it; an officer not given (nullopt) stays as it stands.
void sp_Inv_TagSignatories(db::Connection& connection, const std::optional<QString>& receivingOfficerID,
                           const std::optional<QString>& validatingOfficerID);

}  // namespace database
