#include "database/procedures/EmployeeName.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

const QString kActive = QStringLiteral("(Status IS NULL OR NOT Status = 'I')");

// (employee code): Location, LocationID of the user's active locations, by name.
db::Recordset userLocation(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT L.Location, L.LocationID FROM tbInvUserLocation U "
                       "INNER JOIN tbInvLocation L ON L.LocationID = U.LocationID "
                       "WHERE U.UserID = ? AND (L.Status IS NULL OR NOT L.Status = 'I') "
                       "ORDER BY L.Location"),
        {args.value(0).toString()});
}

// TransType: the active receipt transaction types as "name, blanks, PU_ID", in code order.
db::Recordset puTypeList(db::Connection& connection, const QVariantList&) {
    return pickListEntries(connection.open(QStringLiteral("SELECT PU_Name, PU_ID FROM tbInvPUType WHERE %1 "
                                                  "ORDER BY PU_ID").arg(kActive)),
                   QStringLiteral("TransType"));
}

// (PU_ID): the type's PU_Name, NeedsPO, isEP, isFreeGoods, isDonation; no row for an unknown
// or non-numeric key.
db::Recordset getPUType(db::Connection& connection, const QVariantList& args) {
    const QString sql = QStringLiteral("SELECT PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation "
                                       "FROM tbInvPUType WHERE PU_ID = ?");
    bool numeric = false;
    const int key = args.value(0).toString().trimmed().toInt(&numeric);
    return connection.open(numeric ? sql : sql + QStringLiteral(" AND 1 = 0"), {key});
}

// CardType: the active discount card types as "name, blanks, CardTypeID", by name.
db::Recordset loadCardType(db::Connection& connection, const QVariantList&) {
    return pickListEntries(connection.open(QStringLiteral("SELECT CardTypeName, CardTypeID FROM tbPharmaCardType "
                                                  "WHERE %1 ORDER BY CardTypeName").arg(kActive)),
                   QStringLiteral("CardType"));
}

// (search text): Code and "Employee Name" of the employees whose code, last name or first name
// starts with the text (any case; every employee for an empty text), by name.
db::Recordset listEmployees(db::Connection& connection, const QVariantList& args) {
    const QString text = args.value(0).toString();
    QString sql = QStringLiteral("SELECT EmployeeID AS Code, %1 AS \"Employee Name\" FROM tbInvEmployee ")
                      .arg(employeeNameExpression(QString()));
    QVariantList params;
    if (!text.isEmpty()) {
        QStringList either;
        for (const char* column : {"EmployeeID", "LastName", "FirstName"}) {
            either << db::Dialect::startsWithInsensitive(QLatin1String(column));
            params += db::Dialect::startsWithParams(text);
        }
        sql += QStringLiteral("WHERE ") + either.join(QStringLiteral(" OR ")) + ' ';
    }
    return connection.open(sql + QStringLiteral("ORDER BY LastName, FirstName, EmployeeID"), params);
}

}  // namespace

void registerLookupProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_UserLocation"), userLocation);
    registry.add(QStringLiteral("sp_Inv_PUTypeList_TransactionOnly"), puTypeList);
    registry.add(QStringLiteral("sp_Inv_Get_PUType"), getPUType);
    registry.add(QStringLiteral("sp_Inv_LoadCardType"), loadCardType);
    registry.add(QStringLiteral("sp_Inv_ListEmployees"), listEmployees);
}

}  // namespace database
