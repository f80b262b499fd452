#include "database/procedures/EmployeeName.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/db/Connection.h"

namespace database {

void sp_Inv_SaveUserLog(db::Connection& connection, const QString& employeeCode, const QString& moduleName,
                        const QString& actionText) {
    connection.execute(
        QStringLiteral("INSERT INTO tbInvUserLog (LogDate, EmployeeCode, ModuleName, ActionText) "
                       "VALUES (%1, ?, ?, ?)")
            .arg(connection.dialect().now()),
        {employeeCode, moduleName, actionText});
}

std::optional<EmployeeRecord> sp_Inv_SearchEmployee(db::Connection& connection, const QString& employeeID) {
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, %1 AS EmployeeName FROM tbInvEmployee WHERE %2")
            .arg(employeeNameExpression(QString()),
                 connection.dialect().equalsInsensitive(QStringLiteral("EmployeeID"))),
        {employeeID});
    if (rs.isEmpty())
        return std::nullopt;
    return EmployeeRecord{rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                          rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("EmployeeName"))};
}

std::optional<Officer> sp_Inv_GetDefaultEmployee(db::Connection& connection, OfficerType type) {
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT %1 AS EmployeeName, o.EmployeeID "
                       "FROM tbInvDefaultOfficer o LEFT JOIN tbInvEmployee e ON e.EmployeeID = o.EmployeeID "
                       "WHERE o.OfficerType = ?")
            .arg(employeeNameExpression(QStringLiteral("e"))),
        {int(type)});
    if (rs.isEmpty())
        return std::nullopt;
    return Officer{rs.text(QStringLiteral("EmployeeName")), rs.text(QStringLiteral("EmployeeID"))};
}

std::optional<SayingOfTheDay> sp_Inv_GetSayingOfTheDay(db::Connection& connection) {
    const qint64 count = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvSaying")).toLongLong();
    if (count == 0)
        return std::nullopt;
    const qint64 day = connection.serverNow().date().toJulianDay();
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT Saying, Saying2, Verse FROM tbInvSaying ORDER BY SayingID LIMIT 1 OFFSET ?"),
        {day % count});
    if (rs.isEmpty())
        return std::nullopt;
    return SayingOfTheDay{rs.text(QStringLiteral("Saying")), rs.text(QStringLiteral("Saying2")),
                          rs.text(QStringLiteral("Verse"))};
}

}  // namespace database
