#include "database/procedures/EmployeeName.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// (issuing location, '' for every location): the department requests still waiting, oldest
// first. The first column is the request's number, by which the picker hands it on.
db::Recordset listOfWithdrawalRequest(db::Connection& connection, const QVariantList& args) {
    const QString location = args.value(0).toString().trimmed();
    QString sql = QStringLiteral("SELECT R.DocumentNumber AS \"Request #\", "
                                 "COALESCE(T.Location, R.TargetLocationID) AS \"Requesting Location\", "
                                 "COALESCE(L.Location, R.LocationID) AS \"Issuing Location\", "
                                 "R.TransDate AS \"Date\", "
                                 "COALESCE(NULLIF(%1, ''), R.RequestedBy, '') AS \"Requested By\", "
                                 "COALESCE(R.Remarks, '') AS Remarks "
                                 "FROM tbInvWithDrawRequest R "
                                 "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = R.LocationID "
                                 "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
                                 "LEFT OUTER JOIN tbInvEmployee E ON E.EmployeeID = R.RequestedBy "
                                 "WHERE (R.Status IS NULL OR R.Status = '') ")
                      .arg(employeeNameExpression(QStringLiteral("E")));
    db::Params params;
    if (!location.isEmpty()) {
        sql += QStringLiteral("AND R.LocationID = ? ");
        params << location;
    }
    return connection.open(sql + QStringLiteral("ORDER BY R.TransDate, R.DocumentNumber"), params);
}

}  // namespace

void registerTransferProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_ListofWithdrawalRequest"), listOfWithdrawalRequest);
}

}  // namespace database
