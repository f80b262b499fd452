/*
 * Serves two order-entry lookups: an item's cost history and the requisitioner of a requisition.
 * sp_Inv_ListCost reads posted purchase receipts and purchase order lines separately and merges
 * them into one recordset, newest first. sp_Inv_GetRIVUser reads the latest header with the given
 * requisition number and resolves the employee's display name. Both functions trim their key
 * before querying.
 */
#include "database/procedures/EmployeeName.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <algorithm>

namespace database {

db::Recordset sp_Inv_ListCost(db::Connection& connection, const QString& itemID) {
    const QString item = itemID.trimmed();
    // Only posted ('P') purchase ('PU') receipts count. Correction entries, free goods and
    // donations are left out, and a null flag counts as 0.
    const db::Recordset receipts = connection.open(
        QStringLiteral("SELECT H.TransDate, S.SupplierName, H.RRNumber, D.ListCost, D.Packing "
                       "FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                       "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
                       "WHERE D.ItemID = ? AND H.SummaryCode = 'PU' AND H.Status = 'P' "
                       "AND COALESCE(H.CorrectionEntry, 0) = 0 AND COALESCE(D.FreeGoods, 0) = 0 "
                       "AND COALESCE(D.Donation, 0) = 0"),
        {item});
    // Orders take every PO line for the item, with no status filter.
    const db::Recordset orders = connection.open(
        QStringLiteral("SELECT H.OrderDate, S.SupplierName, H.PONumber, D.UnitCost, D.Packing "
                       "FROM tbInvPODetails D JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
                       "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID WHERE D.ItemID = ?"),
        {item});

    struct Cost {
        QDateTime date;
        QVariantList values;
    };
    std::vector<Cost> costs;
    // Each row keeps its date apart for sorting and becomes Supplier, date as MM/dd/yyyy, document
    // label, cost and packing. The label is the prefix plus the number, e.g. "RR " and "1234" give
    // "RR 1234".
    const auto gather = [&costs](const db::Recordset& rows, const QString& document) {
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QDateTime date = db::normalisedValue(rows.valueAt(row, 0)).toDateTime();
            costs.push_back({date,
                             {rows.valueAt(row, 1).toString(), date.date().toString(QStringLiteral("MM/dd/yyyy")),
                              document + rows.valueAt(row, 2).toString(), rows.valueAt(row, 3).toDouble(),
                              rows.valueAt(row, 4).toDouble()}});
        }
    };
    gather(receipts, QStringLiteral("RR "));
    gather(orders, QStringLiteral("PO "));
    // The sort is stable and receipts are gathered first, so rows with equal dates keep receipts
    // ahead of orders and each source's own row order.
    std::stable_sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.date > b.date; });

    db::Recordset result({QStringLiteral("Supplier"), QStringLiteral("Date"), QStringLiteral("Document"),
                          QStringLiteral("Cost"), QStringLiteral("Packing")});
    for (const Cost& cost : costs)
        result.addRow(cost.values);
    return result;
}

std::optional<Requisitioner> sp_Inv_GetRIVUser(db::Connection& connection, const QString& rivNumber) {
    // NULLIF turns an empty RequisitionerID into null, so the header's UserID stands in for it.
    // When several headers share the number, the highest RecordNumber wins.
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT COALESCE(NULLIF(R.RequisitionerID, ''), R.UserID) AS UserID, %1 AS RivUser "
                       "FROM tbInvRIVHeader R LEFT OUTER JOIN tbInvEmployee e "
                       "ON e.EmployeeID = COALESCE(NULLIF(R.RequisitionerID, ''), R.UserID) "
                       "WHERE R.RIVNumber = ? ORDER BY R.RecordNumber DESC LIMIT 1")
            .arg(employeeNameExpression(QStringLiteral("e"))),
        {rivNumber.trimmed()});
    // No header with that number gives nullopt rather than empty strings.
    if (rs.isEmpty())
        return std::nullopt;
    return Requisitioner{rs.text(QStringLiteral("UserID")), rs.text(QStringLiteral("RivUser"))};
}

}  // namespace database
