#include "database/procedures/Procedures.h"
#include "database/procedures/UserRightColumns.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

#include <QStringList>

namespace database {

namespace {

const QString kSource = QStringLiteral("Inventory");

[[noreturn]] void refuse(const QString& procedure, const QString& description) {
    throw inv::Error(-1, kSource, QStringLiteral("%1: %2").arg(procedure, description));
}

// A flag argument: true, or a number other than 0, is 1.
QVariant flagValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return value.toString().trimmed().toDouble() != 0 ? 1 : 0;
}

// A number argument; text that is no number is refused rather than stored as 0.
double numberValue(const QString& procedure, const QVariant& value) {
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        refuse(procedure, QStringLiteral("'%1' is not a number.").arg(value.toString()));
    return number;
}

// ([search text]): EmployeeCode, EmployeeName of the suite's users whose last name (the whole
// name of a user kept without its parts) or code starts with the text, any case; every user
// without a text. By name.
db::Recordset listUser(db::Connection& connection, const QVariantList& args) {
    const QString text = args.value(0).toString().trimmed();
    QString sql = QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Password.tbPasswordMain ");
    db::Params params;
    if (!text.isEmpty()) {
        sql += QStringLiteral("WHERE %1 OR %2 ")
                   .arg(db::Dialect::startsWithInsensitive(QStringLiteral("COALESCE(LastName, EmployeeName)")),
                        db::Dialect::startsWithInsensitive(QStringLiteral("EmployeeCode")));
        params += db::Dialect::startsWithParams(text);
        params += db::Dialect::startsWithParams(text);
    }
    return connection.open(sql + QStringLiteral("ORDER BY EmployeeName, EmployeeCode"), params);
}

// (employee code): Location, LocationID of the active locations not yet given to the user,
// by name.
db::Recordset userAvailableLocation(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT L.Location, L.LocationID FROM tbInvLocation L "
                       "WHERE (L.Status IS NULL OR NOT L.Status = 'I') AND NOT EXISTS "
                       "(SELECT 1 FROM tbInvUserLocation U WHERE U.UserID = ? AND U.LocationID = L.LocationID) "
                       "ORDER BY L.Location"),
        {args.value(0).toString()});
}

// (employee code, right code 1..29, 1 or 0): one menu right of the user; a user without a row
// gets one, every other right false.
db::Recordset updateUserProfile(db::Connection& connection, const QVariantList& args) {
    const QString procedure = QStringLiteral("sp_Inv_UpdateUserProfile");
    const QString user = args.value(0).toString();
    bool numeric = false;
    const int code = args.value(1).toString().trimmed().toInt(&numeric);
    if (user.isEmpty())
        refuse(procedure, QStringLiteral("no employee code."));
    if (!numeric || code < 1 || code > int(kMenuRightColumns.size()))
        refuse(procedure, QStringLiteral("there is no right with the code %1.").arg(args.value(1).toString()));
    const QString column = QString::fromLatin1(kMenuRightColumns[size_t(code - 1)]);
    connection.execute(connection.dialect().upsert(QStringLiteral("tbInvUserSettings"), {QStringLiteral("UserID")},
                                                   {column}),
                       {user, flagValue(args.value(2))});
    return {};
}

// (employee code, 24 values 1 or 0 in the order of the report rights): the user's report rights,
// all of them replaced.
db::Recordset insertUserReportSetting(db::Connection& connection, const QVariantList& args) {
    const QString procedure = QStringLiteral("sp_Inv_InsertUserReportSetting");
    const QString user = args.value(0).toString();
    if (user.isEmpty())
        refuse(procedure, QStringLiteral("no employee code."));
    if (args.size() != int(kReportRightColumns.size()) + 1)
        refuse(procedure, QStringLiteral("%1 values for %2 report rights.")
                              .arg(args.size() - 1)
                              .arg(kReportRightColumns.size()));
    QStringList columns;
    db::Params params{user};
    for (size_t i = 0; i < kReportRightColumns.size(); ++i) {
        columns << QString::fromLatin1(kReportRightColumns[i]);
        params << flagValue(args.value(int(i) + 1));
    }
    connection.execute(connection.dialect().upsert(QStringLiteral("tbInvUserSettingsReport"),
                                                   {QStringLiteral("UserID")}, columns),
                       params);
    return {};
}

// (delivery months, computation mode 1 floor-ceiling or 0 minimum stock, ceiling buffer in
// months, list-cost flag): the site settings that System Setting edits, on the one settings row.
db::Recordset updateHospitalInfo(db::Connection& connection, const QVariantList& args) {
    const QString procedure = QStringLiteral("sp_Inv_UpdateHospitalInfo");
    connection.execute(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = ?, MinimumOrAverage = ?, "
                                      "SSL = ?, isListCost = ?"),
                       {numberValue(procedure, args.value(0)), flagValue(args.value(1)),
                        numberValue(procedure, args.value(2)), flagValue(args.value(3))});
    return {};
}

// (receiving officer's code, validating officer's code): the site's default signatories; an
// empty code leaves the site without that officer.
db::Recordset tagSignatories(db::Connection& connection, const QVariantList& args) {
    for (int officerType : {1, 2}) {
        const QString employee = args.value(officerType - 1).toString().trimmed();
        if (employee.isEmpty())
            connection.execute(QStringLiteral("DELETE FROM tbInvDefaultOfficer WHERE OfficerType = ?"),
                               {officerType});
        else
            connection.execute(connection.dialect().upsert(QStringLiteral("tbInvDefaultOfficer"),
                                                           {QStringLiteral("OfficerType")},
                                                           {QStringLiteral("EmployeeID")}),
                               {officerType, employee});
    }
    return {};
}

}  // namespace

void registerSettingsProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_ListUser"), listUser);
    registry.add(QStringLiteral("sp_Inv_UserAvailableLocation"), userAvailableLocation);
    registry.add(QStringLiteral("sp_Inv_UpdateUserProfile"), updateUserProfile);
    registry.add(QStringLiteral("sp_Inv_InsertUserReportSetting"), insertUserReportSetting);
    registry.add(QStringLiteral("sp_Inv_UpdateHospitalInfo"), updateHospitalInfo);
    registry.add(QStringLiteral("sp_Inv_TagSignatories"), tagSignatories);
}

}  // namespace database
