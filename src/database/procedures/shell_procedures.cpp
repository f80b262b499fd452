/*
 * Holds the main shell's database calls. They write a user log line stamped with the server's
 * time, look up an employee by ID, and copy a user from the password table into the employee
 * table. They also read the default officer of a type and pick the saying of the day. The readers
 * return std::nullopt when no row matches.
 */
#include "database/procedures/EmployeeName.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/db/Connection.h"

namespace database {

void sp_Inv_SaveUserLog(db::Connection& connection, const QString& employeeCode, const QString& moduleName,
                        const QString& actionText) {
    // The dialect's now expression is placed into the SQL itself, so the database's clock stamps
    // LogDate.
    connection.execute(
        QStringLiteral("INSERT INTO tbInvUserLog (LogDate, EmployeeCode, ModuleName, ActionText) "
                       "VALUES (%1, ?, ?, ?)")
            .arg(connection.dialect().now()),
        {employeeCode, moduleName, actionText});
}

std::optional<EmployeeRecord> sp_Inv_SearchEmployee(db::Connection& connection, const QString& employeeID) {
    // The ID is matched case-insensitively.
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, %1 AS EmployeeName FROM tbInvEmployee WHERE %2")
            .arg(employeeNameExpression(QString()),
                 connection.dialect().equalsInsensitive(QStringLiteral("EmployeeID"))),
        {employeeID});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first matching row is used.
    return EmployeeRecord{rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                          rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("EmployeeName"))};
}

// Inserts nothing when no user has the code, or when an employee with it exists, compared
// case-insensitively. The code is bound twice, once per placeholder. Names are cut to 50
// characters, and an empty first name is stored as null.
void addEmployeeOfUser(db::Connection& connection, const QString& employeeCode) {
    // A user kept before the name was split holds the whole name as the last name; the
    // employee's names are shorter than the user's.
    connection.execute(
        QStringLiteral("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) "
                       "SELECT U.EmployeeCode, SUBSTR(COALESCE(NULLIF(TRIM(U.LastName), ''), TRIM(U.EmployeeName)), 1, 50), "
                       "NULLIF(SUBSTR(TRIM(COALESCE(U.FirstName, '')), 1, 50), '') "
                       "FROM Password.tbPasswordMain U WHERE U.EmployeeCode = ? "
                       "AND NOT EXISTS (SELECT 1 FROM tbInvEmployee E WHERE %1)")
            .arg(connection.dialect().equalsInsensitive(QStringLiteral("E.EmployeeID"))),
        {employeeCode, employeeCode});
}

std::optional<Officer> sp_Inv_GetDefaultEmployee(db::Connection& connection, OfficerType type) {
    // The left join keeps the officer's ID even when no employee row matches it; the name then
    // comes from the expression over missing columns.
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
    // With no sayings the offset below would divide by zero, so an empty table returns nothing
    // first.
    const qint64 count = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvSaying")).toLongLong();
    if (count == 0)
        return std::nullopt;
    // The server's day picks the row, moving one saying per day and wrapping around. For example,
    // Julian day 2460000 with 7 sayings gives offset 4, the fifth saying by SayingID.
    const qint64 day = connection.serverNow().date().toJulianDay();
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT Saying, Saying2, Verse FROM tbInvSaying ORDER BY SayingID LIMIT 1 OFFSET ?"),
        {day % count});
    // The table can lose rows between the count and this read, which leaves the offset past its
    // end.
    if (rs.isEmpty())
        return std::nullopt;
    return SayingOfTheDay{rs.text(QStringLiteral("Saying")), rs.text(QStringLiteral("Saying2")),
                          rs.text(QStringLiteral("Verse"))};
}

}  // namespace database
