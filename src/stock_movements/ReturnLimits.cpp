/*
 * Counts, per invoice and item, what posted receiving reports brought in and what returns took
 * back, and turns these counts into the most that may still be entered. Both queries take the same
 * trimmed supplier, location, invoice and item. Document saves and the line entry checks both read
 * these figures.
 */
#include "stock_movements/ReturnLimits.h"

#include "platform/db/Connection.h"

namespace stock_movements {

ReturnFigures returnFigures(db::Connection& connection, const InvoiceItem& item, qint64 ownRecord,
                            bool correction) {
    const QString invoice = item.invoiceNumber.trimmed();
    // The invoice is compared against TRIM of the stored number, so padding stored in TransNum or
    // PONumber does not hide a document.
    const db::Params where = {item.supplierID.trimmed(), item.locationID.trimmed(), invoice,
                              item.itemID.trimmed()};

    // Only posted "PU" documents count. The amount uses TotalNetCost, or quantity times net cost
    // where that total is NULL.
    const db::Recordset received = connection.open(
        QStringLiteral("SELECT %1 AS Received, %2 AS Amount FROM tbInvRRDetails d "
                       "INNER JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                       "WHERE h.SummaryCode = 'PU' AND h.Status = 'P' AND h.SupplierID = ? "
                       "AND h.LocationID = ? AND TRIM(h.TransNum) = ? AND d.ItemID = ?")
            .arg(db::Dialect::roundedToScale(QStringLiteral("COALESCE(SUM(d.Quantity), 0)")),
                 db::Dialect::roundedToScale(QStringLiteral(
                     "COALESCE(SUM(COALESCE(d.TotalNetCost, d.Quantity * d.NetCost)), 0)"))),
        where);

    // An open document of the kind not being entered counts nothing (see the header).
    const QVariant pendingKindLeftOut = correction ? 0 : 1;
    // The CASE's placeholder comes first in the SQL text, so pendingKindLeftOut is bound first,
    // then the four keys, then ownRecord. Correction rows are stored negative, so summing them
    // subtracts.
    const QVariant returned = connection.scalar(
        QStringLiteral("SELECT %1 FROM tbInvRRDetails d "
                       "INNER JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                       "WHERE h.SummaryCode = 'RS' AND h.SupplierID = ? AND h.LocationID = ? "
                       "AND TRIM(h.PONumber) = ? AND d.ItemID = ? AND h.RecordNumber <> ?")
            .arg(db::Dialect::roundedToScale(QStringLiteral(
                "COALESCE(SUM(CASE WHEN COALESCE(h.Status, '') = '' AND "
                "COALESCE(h.CorrectionEntry, 0) = ? THEN 0 ELSE d.Quantity END), 0)"))),
        db::Params{pendingKindLeftOut} + where + db::Params{ownRecord});

    ReturnFigures figures;
    figures.received = received.decimal(QStringLiteral("Received"));
    figures.returned = db::field::decimal(returned);
    // Net cost is computed only when something was received, so it never divides by zero; amount
    // 25 over 8 received gives 3.1250.
    if (!figures.received.isZero())
        figures.netCost = received.decimal(QStringLiteral("Amount"))
                              .dividedBy(figures.received, 4, inv::Rounding::HalfAwayFromZero);
    return figures;
}

inv::Decimal returnable(const ReturnFigures& figures, bool correction) {
    // Example: received 5 and returned 7 give -2, which is clamped to 0.
    const inv::Decimal left = correction ? figures.returned : figures.received - figures.returned;
    return std::max(left, inv::Decimal());
}

}  // namespace stock_movements
