#include "database/procedures/EmployeeName.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// (one text, which the register and the picker leave empty): the department requests still
// waiting at every location, oldest first. The first column is the request's number, by which
// the picker hands it on.
db::Recordset listOfWithdrawalRequest(db::Connection& connection, const QVariantList&) {
    return connection.open(
        QStringLiteral("SELECT R.DocumentNumber AS \"Request #\", "
                       "COALESCE(T.Location, R.TargetLocationID) AS \"Requesting Location\", "
                       "COALESCE(L.Location, R.LocationID) AS \"Issuing Location\", "
                       "R.TransDate AS \"Date\", "
                       "COALESCE(NULLIF(%1, ''), R.RequestedBy, '') AS \"Requested By\", "
                       "COALESCE(R.Remarks, '') AS Remarks "
                       "FROM tbInvWithDrawRequest R "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = R.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
                       "LEFT OUTER JOIN tbInvEmployee E ON E.EmployeeID = R.RequestedBy "
                       "WHERE R.Status IS NULL OR R.Status = '' "
                       "ORDER BY R.TransDate, R.DocumentNumber")
            .arg(employeeNameExpression(QStringLiteral("E"))));
}

}  // namespace

void registerTransferProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_ListofWithdrawalRequest"), listOfWithdrawalRequest);
}

}  // namespace database
