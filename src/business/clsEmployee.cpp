/*
 * Reads employees through two stored procedures, always on the session's SQL connection. Search
 * copies one employee's name parts into the found-employee members. GetDefaultEmployee fills the
 * receiving and validating officers through the helper loadOfficer. The two paths touch separate
 * members, so neither disturbs the other's results.
 */
#include "business/clsEmployee.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/db/Connection.h"
#include "session/Session.h"

namespace business {

namespace {

// When the procedure returns no officer, name and id are left untouched, so a site with no default
// keeps whatever the object held before.
void loadOfficer(database::OfficerType type, QString& name, QString& id) {
    const std::optional<database::Officer> officer =
        database::sp_Inv_GetDefaultEmployee(session::SQLConnection(), type);
    if (!officer)
        return;
    name = officer->employeeName;
    id = officer->employeeID;
}

}  // namespace

bool clsEmployee::Search(const QString& strEmployeeID) {
    const std::optional<database::EmployeeRecord> found =
        database::sp_Inv_SearchEmployee(session::SQLConnection(), strEmployeeID);
    // A miss clears all five found-employee members together, so no stale name stays paired with a
    // new code.
    if (!found) {
        LastName.clear();
        FirstName.clear();
        MiddleName.clear();
        CompleteName.clear();
        EmployeeID.clear();
        return false;
    }
    LastName = found->lastName;
    FirstName = found->firstName;
    MiddleName = found->middleName;
    CompleteName = found->employeeName;
    EmployeeID = strEmployeeID;
    return true;
}

// Each officer is looked up on its own, so one can be refreshed while the other keeps its earlier
// values.
void clsEmployee::GetDefaultEmployee() {
    loadOfficer(database::OfficerType::Receiving, ReceivingOfficer, ReceivingOfficerID);
    loadOfficer(database::OfficerType::Validating, ValidatingOfficer, ValidatingOfficerID);
}

}  // namespace business
