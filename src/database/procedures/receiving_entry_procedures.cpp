#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/ProcedureRegistry.h"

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

// (P.O. number, location, item code): the item's lines on the order.
db::Recordset listPOItemOnly(db::Connection& connection, const QVariantList& args) {
    return connection.open(kOrderLineItems + QStringLiteral(" ORDER BY D.SequenceNumber"),
                           {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
                            args.value(2).toString().trimmed()});
}

// (P.O. number, location, item code, sequence number): the one order line of that sequence
// number when it is above 0, else as without it.
db::Recordset listPOItemOnlyMultipleEntry(db::Connection& connection, const QVariantList& args) {
    const qint64 sequence = args.value(3).toLongLong();
    if (sequence <= 0)
        return listPOItemOnly(connection, args);
    return connection.open(kOrderLineItems + QStringLiteral(" AND D.SequenceNumber = ?"),
                           {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
                            args.value(2).toString().trimmed(), sequence});
}

// (item code, location): TransCode, the item this one converts into at the location, and
// Item, that item's name and description. No row when the location does not keep the item.
db::Recordset getTransCode(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT COALESCE(I.TransCode, '') AS TransCode, "
                       "COALESCE(TRIM(M.ItemName) || ' ' || COALESCE(M.ItemDesc, ''), '') AS Item "
                       "FROM tbInvent I LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.TransCode "
                       "WHERE I.ItemID = ? AND I.LocationID = ?"),
        {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
}

// (receiving record number, P.O. number, item code): Quantity, the quantity ordered of the item
// (free units included) on the order of that number, or on the order the receiving report
// delivers when no number is given. No row when the order does not hold the item.
db::Recordset getPOItem(db::Connection& connection, const QVariantList& args) {
    const QString poNumber = args.value(1).toString().trimmed();
    const QString order = poNumber.isEmpty()
                              ? QStringLiteral("D.RecordNumber = (SELECT PORecordNumber FROM tbInvRRHeader "
                                               "WHERE RecordNumber = ?)")
                              : QStringLiteral("D.PONumber = ?");
    return connection.open(
        QStringLiteral("SELECT SUM(COALESCE(D.Quantity, 0) + COALESCE(D.Free, 0)) AS Quantity "
                       "FROM tbInvPODetails D WHERE %1 AND D.ItemID = ? GROUP BY D.ItemID")
            .arg(order),
        {poNumber.isEmpty() ? QVariant(args.value(0).toLongLong()) : QVariant(poNumber),
         args.value(2).toString().trimmed()});
}

// (record number): the header of a receiving report with the names the entry window shows:
// Location, PU_Name and NeedsPO of its transaction type (null for a type no longer on file),
// SupplierName, the P.O. number as POHeader, the requisitioner as Requisitioner, the correction
// flag as CE, and the delivery number and date.
db::Recordset getRRHeader(db::Connection& connection, const QVariantList& args) {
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
        {args.value(0).toLongLong()});
}

// (record number, location): the lines of a receiving report in the 32 columns of the entry
// window's grid, in the order they were entered. Besides the stored line: the item's name and
// description, its mark-ups and present selling prices at the location, and its list cost in
// the product master as the list cost it had before.
db::Recordset rrDetails(db::Connection& connection, const QVariantList& args) {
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
        {args.value(1).toString().trimmed(), args.value(0).toLongLong()});
}

// (item code, location, record number, quantity, list cost, list cost of one piece, user): tags
// a line of a receiving report for conversion into the item the code converts into at the
// location, once the report is posted. The pieces it brings follow from the item's packing
// when the conversion runs.
db::Recordset insertTransfer(db::Connection& connection, const QVariantList& args) {
    const QString item = args.value(0).toString().trimmed();
    const QString location = args.value(1).toString().trimmed();
    const QVariant receivingItem = connection.scalar(
        QStringLiteral("SELECT TransCode FROM tbInvent WHERE ItemID = ? AND LocationID = ?"),
        {item, location});
    db::insertRow(connection, QStringLiteral("tbinvItemTransfer"),
                  {{QStringLiteral("RecordNumber"), args.value(2).toLongLong()},
                   {QStringLiteral("SourceItem"), item},
                   {QStringLiteral("ReceivingItem"), receivingItem.toString()},
                   {QStringLiteral("SourceLocation"), location},
                   {QStringLiteral("QtyTransferred"), args.value(3)},
                   {QStringLiteral("ListCostSource"), args.value(4)},
                   {QStringLiteral("ListCostRec"), args.value(5)},
                   {QStringLiteral("UserID"), args.value(6).toString().trimmed()}});
    return {};
}

}  // namespace

void registerReceivingEntryProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_ListPOItemOnly"), listPOItemOnly);
    registry.add(QStringLiteral("sp_Inv_ListPOItemOnly_MultipleEntry"), listPOItemOnlyMultipleEntry);
    registry.add(QStringLiteral("sp_Inv_GetTransCode"), getTransCode);
    registry.add(QStringLiteral("sp_Inv_GetPOItem"), getPOItem);
    registry.add(QStringLiteral("sp_Inv_GetRRHeader"), getRRHeader);
    registry.add(QStringLiteral("sp_Inv_RRDetails"), rrDetails);
    registry.add(QStringLiteral("sp_inv_InsertTransfer"), insertTransfer);
}

}  // namespace database
