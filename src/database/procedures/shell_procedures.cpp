#include "database/procedures/EmployeeName.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// (employee code, module name, action text): one audit row stamped with the server's clock.
// The row's key comes from the database, so audit rows never wait for each other.
db::Recordset saveUserLog(db::Connection& connection, const QVariantList& args) {
    connection.execute(
        QStringLiteral("INSERT INTO tbInvUserLog (LogDate, EmployeeCode, ModuleName, ActionText) "
                       "VALUES (%1, ?, ?, ?)")
            .arg(connection.dialect().now()),
        {args.value(0).toString(), args.value(1).toString(), args.value(2).toString()});
    return {};
}

// (employee code): LastName, FirstName, MiddleName, "Employee Name" of that employee.
db::Recordset searchEmployee(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, %1 AS \"Employee Name\", "
                       "EmployeeID AS \"Employee ID\" FROM tbInvEmployee WHERE %2")
            .arg(employeeNameExpression(QString()),
                 connection.dialect().equalsInsensitive(QStringLiteral("EmployeeID"))),
        {args.value(0).toString()});
}

// (officer type: 1 receiving, 2 validating): "Employee Name", "Employee ID" of the default
// officer; no row when none is recorded.
db::Recordset getDefaultEmployee(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT %1 AS \"Employee Name\", o.EmployeeID AS \"Employee ID\" "
                       "FROM tbInvDefaultOfficer o LEFT JOIN tbInvEmployee e ON e.EmployeeID = o.EmployeeID "
                       "WHERE o.OfficerType = ?")
            .arg(employeeNameExpression(QStringLiteral("e"))),
        {args.value(0).toInt()});
}

}  // namespace

void registerShellProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_SaveUserLog"), saveUserLog);
    registry.add(QStringLiteral("sp_Inv_SearchEmployee"), searchEmployee);
    registry.add(QStringLiteral("sp_Inv_GetDefaultEmployee"), getDefaultEmployee);
}

}  // namespace database
