/*
 * Runs the settings windows' queries and writes on one db::Connection. It lists users from the
 * password table by a name or code prefix, and lists the active locations a user is not yet
 * assigned to. It also sets one menu right of a user and tags or clears the default receiving and
 * validating officers. The rights writer refuses bad input by throwing inv::Error before any SQL
 * runs, and both writers build their statements with the dialect's upsert on the given key column.
 */
#include "database/procedures/SettingsProcedures.h"
#include "database/procedures/UserRightColumns.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace database {

namespace {

// The source that every refusal of this file carries.
const QString kSource = QStringLiteral("Inventory");

// Throws inv::Error with code -1 and the message "procedure: description". Being [[noreturn]] lets
// callers test and refuse without an else branch.
[[noreturn]] void refuse(const QString& procedure, const QString& description) {
    throw inv::Error(-1, kSource, QStringLiteral("%1: %2").arg(procedure, description));
}

}  // namespace

db::Recordset sp_Inv_ListUser(db::Connection& connection, const QString& searchText) {
    // Trimming means a search of only spaces lists every user, unfiltered.
    const QString text = searchText.trimmed();
    QString sql = QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Password.tbPasswordMain ");
    db::Params params;
    if (!text.isEmpty()) {
        // The name test uses LastName and falls back to EmployeeName when LastName is null. Each
        // prefix test has its own placeholders, so the prefix parameters are added twice, in
        // placeholder order.
        sql += QStringLiteral("WHERE %1 OR %2 ")
                   .arg(db::Dialect::startsWithInsensitive(QStringLiteral("COALESCE(LastName, EmployeeName)")),
                        db::Dialect::startsWithInsensitive(QStringLiteral("EmployeeCode")));
        params += db::Dialect::startsWithParams(text);
        params += db::Dialect::startsWithParams(text);
    }
    // Users with the same name are ordered by code, which keeps the list's order fixed.
    return connection.open(sql + QStringLiteral("ORDER BY EmployeeName, EmployeeCode"), params);
}

db::Recordset sp_Inv_UserAvailableLocation(db::Connection& connection, const QString& employeeCode) {
    // A location counts as active unless its Status is 'I', and a null Status is active. Locations
    // the user already has in tbInvUserLocation are left out.
    return connection.open(
        QStringLiteral("SELECT L.Location, L.LocationID FROM tbInvLocation L "
                       "WHERE (L.Status IS NULL OR NOT L.Status = 'I') AND NOT EXISTS "
                       "(SELECT 1 FROM tbInvUserLocation U WHERE U.UserID = ? AND U.LocationID = L.LocationID) "
                       "ORDER BY L.Location"),
        {employeeCode});
}

void sp_Inv_UpdateUserProfile(db::Connection& connection, const QString& employeeCode, int rightCode, bool value) {
    const QString procedure = QStringLiteral("sp_Inv_UpdateUserProfile");
    if (employeeCode.isEmpty())
        refuse(procedure, QStringLiteral("no employee code."));
    // Codes are 1-based: code 1 maps to kMenuRightColumns[0], and 0, negatives or codes past the
    // list's size are refused, so the index below stays in range.
    if (rightCode < 1 || rightCode > int(kMenuRightColumns.size()))
        refuse(procedure, QStringLiteral("there is no right with the code %1.").arg(rightCode));
    const QString column = QString::fromLatin1(kMenuRightColumns[size_t(rightCode - 1)]);
    connection.execute(connection.dialect().upsert(QStringLiteral("tbInvUserSettings"), {QStringLiteral("UserID")},
                                                   {column}),
                       {employeeCode, value ? 1 : 0});
}

void sp_Inv_TagSignatories(db::Connection& connection, const std::optional<QString>& receivingOfficerID,
                           const std::optional<QString>& validatingOfficerID) {
    // Type 1 takes the receiving officer and type 2 the validating one, in that order.
    for (int officerType : {1, 2}) {
        const std::optional<QString>& officer = officerType == 1 ? receivingOfficerID : validatingOfficerID;
        // An absent officer leaves that type's tag as it is, while a blank or all-space ID deletes
        // it.
        if (!officer)
            continue;
        const QString employee = officer->trimmed();
        if (employee.isEmpty())
            connection.execute(QStringLiteral("DELETE FROM tbInvDefaultOfficer WHERE OfficerType = ?"),
                               {officerType});
        else
            connection.execute(connection.dialect().upsert(QStringLiteral("tbInvDefaultOfficer"),
                                                           {QStringLiteral("OfficerType")},
                                                           {QStringLiteral("EmployeeID")}),
                               {officerType, employee});
    }
}

}  // namespace database
