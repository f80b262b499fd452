/*
 * Serves the pick lists and small lookups used by the shell. These cover a user's locations,
 * receipt (PU) types, card types and employees. Status-based filtering shares one active-row
 * condition. Where a list needs a display entry, it is built with pickListEntry or pickListEntries
 * from a name column followed by an ID column.
 */
#include "database/procedures/EmployeeName.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/db/Connection.h"

namespace database {

namespace {
// A row counts as active unless its Status is exactly 'I'; a null status counts as active.
const QString kActive = QStringLiteral("(Status IS NULL OR NOT Status = 'I')");
}

// Lists only the locations assigned to the user that are still active, sorted by name.
db::Recordset sp_Inv_UserLocation(db::Connection& connection, const QString& employeeCode) {
    return connection.open(
        QStringLiteral("SELECT L.Location, L.LocationID FROM tbInvUserLocation U "
                       "INNER JOIN tbInvLocation L ON L.LocationID = U.LocationID "
                       "WHERE U.UserID = ? AND (L.Status IS NULL OR NOT L.Status = 'I') "
                       "ORDER BY L.Location"),
        {employeeCode});
}

db::Recordset sp_Inv_PUTypeList_TransactionOnly(db::Connection& connection) {
    const db::Recordset types =
        connection.open(QStringLiteral("SELECT PU_Name, PU_ID FROM tbInvPUType WHERE %1 ORDER BY PU_ID").arg(kActive));
    // Each row adds a TransType entry built from the type's name and ID, ahead of the raw columns.
    db::Recordset list({QStringLiteral("TransType"), QStringLiteral("PU_Name"), QStringLiteral("PU_ID")});
    for (int row = 0; row < types.recordCount(); ++row)
        list.addRow({pickListEntry(types.valueAt(row, 0).toString(), types.valueAt(row, 1).toString()),
                     types.valueAt(row, 0), types.valueAt(row, 1)});
    return list;
}

std::optional<ReceiptType> sp_Inv_Get_PUType(db::Connection& connection, const QString& puID) {
    bool numeric = false;
    // A blank or non-numeric ID returns nullopt without a query. Surrounding spaces are allowed: "
    // 7 " looks up 7.
    const int key = puID.trimmed().toInt(&numeric);
    if (!numeric)
        return std::nullopt;
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation FROM tbInvPUType WHERE PU_ID = ?"),
        {key});
    if (rs.isEmpty())
        return std::nullopt;
    return ReceiptType{int(rs.integer(QStringLiteral("PU_ID"))), rs.text(QStringLiteral("PU_Name")),
                       rs.flag(QStringLiteral("NeedsPO")),       rs.flag(QStringLiteral("isEP")),
                       rs.flag(QStringLiteral("isFreeGoods")),   rs.flag(QStringLiteral("isDonation"))};
}

db::Recordset sp_Inv_LoadCardType(db::Connection& connection) {
    // Sorted by name, with the display column named CardType.
    return pickListEntries(connection.open(QStringLiteral("SELECT CardTypeName, CardTypeID FROM tbPharmaCardType "
                                                          "WHERE %1 ORDER BY CardTypeName")
                                               .arg(kActive)),
                           QStringLiteral("CardType"));
}

db::Recordset sp_Inv_ListEmployees(db::Connection& connection, const QString& searchText) {
    QString sql = QStringLiteral("SELECT EmployeeID AS Code, %1 AS \"Employee Name\" FROM tbInvEmployee ")
                      .arg(employeeNameExpression(QString()));
    QVariantList params;
    // An empty search lists every employee. Otherwise a row matches when its ID, last name or
    // first name starts with the text, ignoring case.
    if (!searchText.isEmpty()) {
        QStringList either;
        for (const char* column : {"EmployeeID", "LastName", "FirstName"}) {
            either << db::Dialect::startsWithInsensitive(QLatin1String(column));
            // The prefix parameters are appended once for each column, so they stay aligned with
            // that column's placeholders.
            params += db::Dialect::startsWithParams(searchText);
        }
        sql += QStringLiteral("WHERE ") + either.join(QStringLiteral(" OR ")) + ' ';
    }
    return connection.open(sql + QStringLiteral("ORDER BY LastName, FirstName, EmployeeID"), params);
}

}  // namespace database
