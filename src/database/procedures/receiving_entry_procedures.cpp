/*
 * Reads and writes what the receiving-entry window needs. It reads the open lines of one item on a
 * purchase order, the item a stocked item converts into, and the total quantity of an item on an
 * order. It also reads a receiving report's header and lines, and records a conversion tag in
 * tbinvItemTransfer. The two order-line readers share kOrderLineItems and orderLines and differ
 * only in the tail they append. The other functions each run one statement on the caller's
 * connection. Text arguments are trimmed before binding, and nothing is kept between calls.
 */
#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

namespace database {

namespace {

// The order-line figures of one item on an order, as the receiving window fills its boxes:
// Quantity and Free of the line, QuantityOrdered (both together), the unit cost as ListCost,
// Discount, VAT (the site's VAT on lines ordered with VAT, else 0) and SequenceNumber. Lines
// received in full are left out; the rest in order-line order.
const QString kOrderLineItems = QStringLiteral(
    "SELECT D.ItemID, COALESCE(D.Packing, 1) AS Packing, COALESCE(D.UnitCost, 0) AS ListCost, "
    "COALESCE(D.Quantity, 0) AS Quantity, COALESCE(D.Free, 0) AS Free, "
    "COALESCE(D.Quantity, 0) + COALESCE(D.Free, 0) AS QuantityOrdered, "
    "COALESCE(D.Discount, 0) AS Discount, "
    "CASE WHEN UPPER(COALESCE(D.WithVAT, '')) IN ('Y', '1') "
    "THEN COALESCE((SELECT MAX(VAT) FROM tbHospitalInfo), 0) ELSE 0 END AS VAT, D.SequenceNumber "
    "FROM tbInvPODetails D INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
    "WHERE H.PONumber = ? AND H.LocationID = ? AND D.ItemID = ? "
    "AND COALESCE(D.OrderStatus, 'U') <> 'P'");

// Runs the statement with the given parameters and maps each row to an OrderLineOfItem by column
// name, so the statement must yield every column read here. No rows gives an empty vector.
std::vector<OrderLineOfItem> orderLines(db::Connection& connection, const QString& sql, const db::Params& params) {
    db::Recordset rows = connection.open(sql, params);
    std::vector<OrderLineOfItem> lines;
    // The rows are walked from the first record until eof, and each one becomes one element in
    // query order.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        lines.push_back({.itemID = rows.text(QStringLiteral("ItemID")),
                         .packing = rows.decimal(QStringLiteral("Packing")),
                         .listCost = rows.decimal(QStringLiteral("ListCost")),
                         .quantity = rows.decimal(QStringLiteral("Quantity")),
                         .free = rows.decimal(QStringLiteral("Free")),
                         .quantityOrdered = rows.decimal(QStringLiteral("QuantityOrdered")),
                         .discount = rows.decimal(QStringLiteral("Discount")),
                         .vat = rows.decimal(QStringLiteral("VAT")),
                         .sequenceNumber = rows.integer(QStringLiteral("SequenceNumber"))});
    return lines;
}

}  // namespace

// Lists every open line of the item on the order, sorted by sequence number. The three bound
// values fill the three placeholders of kOrderLineItems in order: order number, location, item.
std::vector<OrderLineOfItem> sp_Inv_ListPOItemOnly(db::Connection& connection, const QString& poNumber,
                                                   const QString& locationID, const QString& itemID) {
    return orderLines(connection, kOrderLineItems + QStringLiteral(" ORDER BY D.SequenceNumber"),
                      {poNumber.trimmed(), locationID.trimmed(), itemID.trimmed()});
}

// Narrows the listing to one order line when a sequence number is given. The fourth bound value
// fills the placeholder added after the base WHERE.
std::vector<OrderLineOfItem> sp_Inv_ListPOItemOnly_MultipleEntry(db::Connection& connection, const QString& poNumber,
                                                                 const QString& locationID, const QString& itemID,
                                                                 qint64 sequenceNumber) {
    if (sequenceNumber <= 0)
        return sp_Inv_ListPOItemOnly(connection, poNumber, locationID, itemID);
    return orderLines(connection, kOrderLineItems + QStringLiteral(" AND D.SequenceNumber = ?"),
                      {poNumber.trimmed(), locationID.trimmed(), itemID.trimmed(), sequenceNumber});
}

// Finds the TransCode of the item at the location and names the item that code points to. If the
// code names no item in tbInvMaster, Item comes back empty. If the code is empty, an entry with an
// empty code is still returned.
std::optional<ConversionItem> sp_Inv_GetTransCode(db::Connection& connection, const QString& itemID,
                                                  const QString& locationID) {
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT COALESCE(I.TransCode, '') AS TransCode, "
                       "COALESCE(TRIM(M.ItemName) || ' ' || COALESCE(M.ItemDesc, ''), '') AS Item "
                       "FROM tbInvent I LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.TransCode "
                       "WHERE I.ItemID = ? AND I.LocationID = ?"),
        {itemID.trimmed(), locationID.trimmed()});
    // When the item has no tbInvent row at that location there is nothing to convert into, and no
    // value is returned.
    if (rs.isEmpty())
        return std::nullopt;
    return ConversionItem{rs.text(QStringLiteral("TransCode")).trimmed(), rs.text(QStringLiteral("Item"))};
}

// Totals Quantity plus Free over all of the item's lines on one order. For example, lines of 10+2
// and 5+0 give 17. With no order number, the order is the one whose record number the receiving
// report keeps in PORecordNumber.
std::optional<inv::Decimal> sp_Inv_GetPOItem(db::Connection& connection, qint64 reportRecordNumber,
                                             const QString& poNumber, const QString& itemID) {
    const QString number = poNumber.trimmed();
    // Both predicates take exactly one placeholder, so the parameter list keeps two entries
    // whichever one is chosen.
    const QString order = number.isEmpty()
                              ? QStringLiteral("D.RecordNumber = (SELECT PORecordNumber FROM tbInvRRHeader "
                                               "WHERE RecordNumber = ?)")
                              : QStringLiteral("D.PONumber = ?");
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT SUM(COALESCE(D.Quantity, 0) + COALESCE(D.Free, 0)) AS Quantity "
                       "FROM tbInvPODetails D WHERE %1 AND D.ItemID = ? GROUP BY D.ItemID")
            .arg(order),
        {number.isEmpty() ? QVariant(reportRecordNumber) : QVariant(number), itemID.trimmed()});
    // GROUP BY yields no row when the item has no line on the order, so that case returns no value
    // rather than 0.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.decimal(QStringLiteral("Quantity"));
}

// Reads one receiving report header with its location, supplier and PU type names. The outer joins
// keep the header when a lookup row is missing. Only headers with SummaryCode 'PU' match, so any
// other record number gives an empty recordset.
db::Recordset sp_Inv_GetRRHeader(db::Connection& connection, qint64 recordNumber) {
    return connection.open(
        QStringLiteral(
            "SELECT H.RecordNumber, H.LocationID, L.Location, H.PU_ID, T.PU_Name, T.NeedsPO, "
            "H.SupplierID, S.SupplierName, H.TransNum, H.TransDate, H.PONumber AS POHeader, "
            "H.PORecordNumber, H.InvoiceDate, H.PODate, H.RIVDate, H.RIVNumber, "
            "H.RequisitionerUserID AS Requisitioner, H.Remarks, H.CorrectionEntry AS CE, "
            "H.DeliveryNum, H.DeliveryDate, H.RRNumber, H.Status "
            "FROM tbInvRRHeader H LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
            "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
            "LEFT OUTER JOIN tbInvPUType T ON T.PU_ID = H.PU_ID "
            "WHERE H.RecordNumber = ? AND H.SummaryCode = 'PU'"),
        {recordNumber});
}

// Reads the report's lines in LineNumber order with item names, the stock markups and selling
// prices at the given location, and the item's current master list cost as OldListCost. Flag
// columns come out as '*' or blank, or as 'Y' or 'N'. The location is bound first because its
// placeholder sits in the join, before the WHERE.
db::Recordset sp_Inv_RRDetails(db::Connection& connection, qint64 recordNumber, const QString& locationID) {
    return connection.open(
        QStringLiteral(
            "SELECT D.ItemID, TRIM(COALESCE(M.ItemName, '')) || ' ' || COALESCE(M.ItemDesc, '') AS Description, "
            "D.ListCost, D.Packing, D.Quantity, D.TotalNetCost, D.NetCost, D.QtyOrdered, D.BackOrder, "
            "D.ExpirationDate, D.LotNumber, D.Discount, D.Deal1, D.Deal2, D.VAT, "
            "COALESCE(I.Markup_In, 0) AS MarkupIn, COALESCE(I.Markup_Out, 0) AS MarkupOut, "
            "COALESCE(I.SellingPriceIn, 0) AS SellPriceIn, COALESCE(I.SellingPriceOut, 0) AS SellPriceOut, "
            "COALESCE(M.ListCost, 0) AS OldListCost, '' AS Unused20, '' AS Removed, "
            "CASE WHEN D.FreeGoods = 1 THEN '*' ELSE '' END AS FreeGoods, "
            "CASE WHEN D.Donation = 1 THEN '*' ELSE '' END AS Donation, "
            "CASE WHEN D.Regular = 1 THEN '*' ELSE '' END AS Regular, "
            "COALESCE(D.PORecordNumber, 0) AS PORecordNumber, "
            "CASE WHEN D.isADS = 1 THEN 'Y' ELSE 'N' END AS isADS, "
            "CASE WHEN D.isTrans = 1 THEN 'Y' ELSE 'N' END AS isTrans, D.AverageCost, '' AS Unused29, "
            "CASE WHEN D.VatInclusive = 1 THEN 'Y' ELSE 'N' END AS VatInclusive, "
            "COALESCE(D.POSequenceNumber, 0) AS POSequenceNumber "
            "FROM tbInvRRDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "LEFT OUTER JOIN tbInvent I ON I.ItemID = D.ItemID AND I.LocationID = ? "
            "WHERE D.RecordNumber = ? ORDER BY D.LineNumber"),
        {locationID.trimmed(), recordNumber});
}

// Records one conversion tag for a receiving line. It keeps the source item, its location, the
// quantity and both list costs, plus the receiving item the source's TransCode names at this
// moment.
void sp_inv_InsertTransfer(db::Connection& connection, const ReceiptConversionTag& tag) {
    const QString item = tag.itemID.trimmed();
    const QString location = tag.locationID.trimmed();
    // If this value is blank in the stored row, sp_Inv_GetTransDetails later falls back to the
    // item's TransCode as it stands when the tag is read.
    const QVariant receivingItem = connection.scalar(
        QStringLiteral("SELECT TransCode FROM tbInvent WHERE ItemID = ? AND LocationID = ?"),
        {item, location});
    // The decimal figures are wrapped with QVariant::fromValue so they go to insertRow as
    // inv::Decimal values.
    db::insertRow(connection, QStringLiteral("tbinvItemTransfer"),
                  {{QStringLiteral("RecordNumber"), tag.recordNumber},
                   {QStringLiteral("LineNumber"), tag.lineNumber},
                   {QStringLiteral("SourceItem"), item},
                   {QStringLiteral("ReceivingItem"), receivingItem.toString()},
                   {QStringLiteral("SourceLocation"), location},
                   {QStringLiteral("QtyTransferred"), QVariant::fromValue(tag.quantity)},
                   {QStringLiteral("ListCostSource"), QVariant::fromValue(tag.listCost)},
                   {QStringLiteral("ListCostRec"), QVariant::fromValue(tag.pieceListCost)},
                   {QStringLiteral("UserID"), tag.userID.trimmed()}});
}

}  // namespace database
