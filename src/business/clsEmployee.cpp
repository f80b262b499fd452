#include "business/clsEmployee.h"

#include "platform/db/Connection.h"
#include "shell/SharedState.h"

namespace business {

namespace {

// Officer kinds of sp_Inv_GetDefaultEmployee.
constexpr int kReceivingOfficer = 1;
constexpr int kValidatingOfficer = 2;

void loadOfficer(int kind, QString& name, QString& id) {
    const db::Recordset rs =
        shell::SQLConnection().call(QStringLiteral("sp_Inv_GetDefaultEmployee"), {kind});
    if (rs.isEmpty())
        return;
    name = rs.text(QStringLiteral("Employee Name"));
    id = rs.text(QStringLiteral("Employee ID"));
}

}  // namespace

bool clsEmployee::Search(const QString& strEmployeeID) {
    const db::Recordset rs =
        shell::SQLConnection().call(QStringLiteral("sp_Inv_SearchEmployee"), {strEmployeeID});
    if (rs.isEmpty()) {
        LastName.clear();
        FirstName.clear();
        MiddleName.clear();
        CompleteName.clear();
        EmployeeID.clear();
        return false;
    }
    LastName = rs.text(QStringLiteral("LastName"));
    FirstName = rs.text(QStringLiteral("FirstName"));
    MiddleName = rs.text(QStringLiteral("MiddleName"));
    CompleteName = rs.text(QStringLiteral("Employee Name"));
    EmployeeID = strEmployeeID;
    return true;
}

void clsEmployee::GetDefaultEmployee() {
    loadOfficer(kReceivingOfficer, ReceivingOfficer, ReceivingOfficerID);
    loadOfficer(kValidatingOfficer, ValidatingOfficer, ValidatingOfficerID);
}

}  // namespace business
