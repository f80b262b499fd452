/*
 * Answers two lookups with plain SQL on the given connection: the stock and pricing state of one
 * item at one location, and one purchase order header. The item lookup runs its main query first
 * and stops if nothing matches. Otherwise it runs two more queries, one for the item's latest
 * order line at the location and one for its latest positive PU stock card entry. It then merges
 * the three results into a single row in a fixed column order. Order values are bound as
 * parameters; only fixed SQL fragments are spliced into the header query.
 */
#include "database/procedures/BusinessProcedures.h"
#include "database/procedures/PeriodText.h"
#include "platform/db/Connection.h"

#include <QDateTime>

namespace database {

// Gives a recordset with the columns listed below and at most one row, which merges the inventory
// row with the order and delivery lookups.
db::Recordset sp_Inv_SearchItem_In_Invent(db::Connection& connection, const QString& itemID,
                                          const QString& locationID) {
    const db::Recordset row = connection.open(QStringLiteral(
        "SELECT I.ItemID, COALESCE(I.Markup_In, 0) AS Markup_In, COALESCE(I.Markup_Out, 0) AS Markup_Out, "
        "COALESCE(I.OnHand, 0) AS OnHand, COALESCE(I.SellingPriceIn, 0) AS SellingPriceIn, "
        "COALESCE(I.SellingPriceOut, 0) AS SellingPriceOut, COALESCE(I.ItemStatus, 0) AS ItemStatus, "
        "COALESCE(I.AverageCost, 0) AS AverageCost, COALESCE(I.MinStockLevel, 0) AS MinStockLevel, "
        "COALESCE(I.AveConsumption, 0) AS AveConsumption, I.LastInventoryCount, I.ExpiryDate, "
        "COALESCE(NULLIF(I.GLCode, ''), M.GLCode, '') AS NewGLCode, "
        "COALESCE(NULLIF(M.DownTime, 0), S.POMonthsToDeliver, 0) AS POMonthsToDeliver, "
        "COALESCE(M.ListCost, 0) AS ListCost, COALESCE(M.UnitOfMeasureID, 0) AS UnitOfMeasureID, "
        "COALESCE(U.UnitOfMeasure, '') AS UnitOfMeasure, COALESCE(I.isFloor, 0) AS IsFloor, "
        "COALESCE(I.isCeiling, 0) AS IsCeiling, COALESCE(I.Floor, 0) AS Floor, "
        "COALESCE(I.Ceiling, 0) AS Ceiling, COALESCE(I.isADSStock, 0) AS IsADSStock, "
        "COALESCE(I.ADSStock, 0) AS ADSStock, COALESCE(I.TransCode, '') AS TransCode, "
        "COALESCE(I.WithVAT, 0) AS WithVAT "
        "FROM tbInvent I LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
        "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
        "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
        "WHERE I.ItemID = ? AND I.LocationID = ?"),
        {itemID, locationID});

    // The output columns and their order. Names that the first query also selects are copied from
    // its row. MinimumOrAverage, StartDate and EndDate come from the order query, and "Last DDate"
    // and "Last Qty" come from the delivery query.
    static const QStringList columns = {
        "ItemID", "Markup_In", "Markup_Out", "OnHand", "SellingPriceIn", "SellingPriceOut",
        "ItemStatus", "AverageCost", "MinStockLevel", "AveConsumption", "LastInventoryCount",
        "ExpiryDate", "NewGLCode", "POMonthsToDeliver", "MinimumOrAverage", "StartDate", "EndDate",
        "ListCost", "UnitOfMeasureID", "UnitOfMeasure", "Last DDate", "Last Qty", "IsFloor",
        "IsCeiling", "Floor", "Ceiling", "IsADSStock", "ADSStock", "TransCode", "WithVAT"};
    db::Recordset result(columns);
    // With no inventory row at the location, the caller gets the column layout with no rows, and
    // the other two queries are never run.
    if (row.isEmpty())
        return result;

    // Latest order line for the item at this location: newest order date first, then the highest
    // record and sequence numbers break ties.
    const db::Recordset order = connection.open(QStringLiteral(
        "SELECT COALESCE(P.MinimumOrAverage, 0) AS MinimumOrAverage, P.StartDate, P.EndDate "
        "FROM tbInvPODetails P INNER JOIN tbInvPOHeader H ON H.RecordNumber = P.RecordNumber "
        "WHERE P.ItemID = ? AND H.LocationID = ? "
        "ORDER BY H.OrderDate DESC, P.RecordNumber DESC, P.SequenceNumber DESC LIMIT 1"),
        {itemID, locationID});
    // Latest receipt of the item at the location, taking only PU entries with a positive quantity.
    // Parameters are bound location first here, unlike the queries above.
    const db::Recordset delivery = connection.open(QStringLiteral(
        "SELECT TransDate, Quantity FROM tbInvStockCard "
        "WHERE LocationID = ? AND ItemID = ? AND SummaryCode = 'PU' AND Quantity > 0 "
        "ORDER BY TransDate DESC, StockCardID DESC LIMIT 1"),
        {locationID, itemID});

    // Builds the row column by column. Each fallback keeps the column's type when a lookup is
    // empty: 0 for MinimumOrAverage, an empty string for the dates, a null date-time for "Last
    // DDate" and 0.0 for "Last Qty".
    QVariantList values;
    for (const QString& column : columns) {
        if (column == QLatin1String("MinimumOrAverage"))
            values << (order.isEmpty() ? QVariant(0) : order.value(column));
        else if (column == QLatin1String("StartDate") || column == QLatin1String("EndDate"))
            values << (order.isEmpty() ? QVariant(QString()) : periodText(order.value(column)));
        else if (column == QLatin1String("Last DDate"))
            values << (delivery.isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime))
                                          : db::normalisedValue(delivery.value(QStringLiteral("TransDate"))));
        else if (column == QLatin1String("Last Qty"))
            values << (delivery.isEmpty() ? QVariant(0.0) : delivery.value(QStringLiteral("Quantity")));
        else
            values << row.value(column);
    }
    result.addRow(values);
    return result;
}

// Finds one purchase order header by record number or by PO number, with the supplier, terms and
// location names joined in.
db::Recordset sp_Inv_SearchPOHeader(db::Connection& connection, qint64 recordNumber, const QString& poNumber,
                                    const QString& locationID) {
    const QString number = poNumber.trimmed();
    const QString location = locationID.trimmed();
    QString where;
    db::Params params;
    // A non-zero record number wins, and the PO number and location are then ignored.
    if (recordNumber != 0) {
        where = QStringLiteral("H.RecordNumber = ?");
        params << recordNumber;
    } else {
        where = QStringLiteral("H.PONumber = ?");
        params << number;
        // The location filter is added only when a trimmed location is given, so a blank one
        // matches the PO number at every location.
        if (!location.isEmpty()) {
            where += QStringLiteral(" AND H.LocationID = ?");
            params << location;
        }
    }
    return connection.open(
        QStringLiteral(
            "SELECT H.RecordNumber, H.PONumber AS \"PO #\", H.OrderDate AS \"PO Date\", H.CancelDate, "
            "COALESCE(H.OrderStatus, 'U') AS OrderStatus, H.SupplierID, S.SupplierName, "
            "COALESCE(H.TermsID, 0) AS TermsID, T.Terms, COALESCE(H.TotalCost, 0) AS Amount, "
            "H.Remarks, H.Requisitioner, H.RIVNumber AS \"RIV #\", H.RIVDate AS \"RIV Date\", "
            "H.InvoiceNumber, H.LocationID, L.Location, H.Footer, COALESCE(H.isEP, 0) AS EP, "
            "H.ProcurementID, COALESCE(H.CurrencyID, 0) AS CurrencyID, "
            "COALESCE(H.isVat, 0) AS VAT, COALESCE(H.isAccredited, 0) AS Accredited, "
            "COALESCE(H.isDelivered, 0) AS Delivered, COALESCE(H.Discount, 0) AS Discount, H.FirstSaveStamp "
            "FROM tbInvPOHeader H LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
            "LEFT OUTER JOIN tbInvTerms T ON T.TermsID = H.TermsID "
            "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID WHERE %1")
            .arg(where),
        params);
}

}  // namespace database
