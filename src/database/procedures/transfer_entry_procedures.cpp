/*
 * Serves the transfer (withdrawal) windows. It reads the transfers filed under a document number
 * with their lines and finds what an item converts into at a target location. It lists posted
 * issuances from or to a location with their items, tags a transfer line for conversion into
 * pieces, and reads a withdrawal request with each line priced. Shared SQL fragments keep the
 * description, line value and conversion lookup the same across queries. Request details are built
 * in memory, and sp_Inv_GetInventoryRequestDetails reshapes that result under other headings.
 */
#include "database/procedures/StockMovementProcedures.h"
#include "domain/SiteRules.h"
#include "domain/TransferUnitCost.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

namespace database {

namespace {

// An item's name and description as the transfer windows show them.
QString itemText(const QString& alias) {
    // The name is trimmed and null parts become empty, so an item missing from the master still
    // gives a single space.
    return QStringLiteral("TRIM(COALESCE(%1.ItemName, '')) || ' ' || COALESCE(%1.ItemDesc, '')").arg(alias);
}

// The value of a transfer line: its quantity times its unit cost.
QString lineValue(const QString& alias) {
    // A null quantity or cost counts as 0, and the product is rounded to the dialect's scale.
    return db::Dialect::roundedToScale(
        QStringLiteral("COALESCE(%1.Quantity, 0) * COALESCE(%1.UnitCost, 0)").arg(alias));
}

}  // namespace

std::vector<TransferUnderNumber> sp_Inv_GetWithdrawHeader(db::Connection& connection, const QString& documentNumber) {
    // Several transfers can share a document number; they come newest first, and ties go by the
    // higher record number.
    db::Recordset rows = connection.open(
        QStringLiteral("SELECT H.RecordNumber, H.TransDate, H.LocationID, H.TargetLocationID, "
                       "L.Location, T.Location AS TargetLocation, H.Status "
                       "FROM tbInvWithdrawHeader H "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
                       "WHERE H.TransNum = ? ORDER BY H.TransDate DESC, H.RecordNumber DESC"),
        {documentNumber.trimmed()});
    std::vector<TransferUnderNumber> transfers;
    // Location IDs are trimmed; the location names are kept as stored.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        transfers.push_back({.recordNumber = rows.integer(QStringLiteral("RecordNumber")),
                             .transDate = rows.dateTime(QStringLiteral("TransDate")),
                             .locationID = rows.text(QStringLiteral("LocationID")).trimmed(),
                             .targetLocationID = rows.text(QStringLiteral("TargetLocationID")).trimmed(),
                             .location = rows.text(QStringLiteral("Location")),
                             .targetLocation = rows.text(QStringLiteral("TargetLocation")),
                             .status = rows.text(QStringLiteral("Status"))});
    return transfers;
}

namespace {

// The item the item converts into once it has reached the target location (its TransCode
// there), when that item is on file.
const QString kConversionAtTarget = QStringLiteral(
    "FROM tbInvent I INNER JOIN tbInvMaster M ON M.ItemID = I.TransCode "
    "WHERE I.ItemID = ? AND I.LocationID = ? AND TRIM(COALESCE(I.TransCode, '')) <> ''");

}  // namespace

std::optional<ConversionItem> sp_Inv_GetTransCode_WPosting(db::Connection& connection, const QString& itemID,
                                                           const QString& targetLocationID) {
    // Yields nothing when the item has a blank TransCode at the target, or when its TransCode is
    // not in tbInvMaster.
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT M.ItemID, %1 AS Item ").arg(itemText(QStringLiteral("M"))) + kConversionAtTarget,
        {itemID.trimmed(), targetLocationID.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first matching row is used.
    return ConversionItem{rs.text(QStringLiteral("ItemID")).trimmed(), rs.text(QStringLiteral("Item"))};
}

db::Recordset sp_Inv_Load_WithdrawalDetails(db::Connection& connection, qint64 recordNumber) {
    // Any ForRetail other than 'N', null included, shows as 'Y'; isADS and isTrans show 'Y' only
    // for 1.
    return connection.open(
        QStringLiteral("SELECT D.ItemID, %1 AS Description, D.Quantity, D.UnitCost, %2 AS TotalCost, "
                       "CASE WHEN D.ForRetail = 'N' THEN 'N' ELSE 'Y' END AS ForRetail, "
                       "CASE WHEN D.isADS = 1 THEN 'Y' ELSE 'N' END AS isADS, D.ExpiryDate, "
                       "CASE WHEN D.isTrans = 1 THEN 'Y' ELSE 'N' END AS isTrans "
                       "FROM tbInvWithdrawDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "WHERE D.RecordNumber = ? ORDER BY D.LineNumber")
            .arg(itemText(QStringLiteral("M")), lineValue(QStringLiteral("D"))),
        {recordNumber});
}

namespace {

// Posted transfers that are not corrections themselves: what a correction entry or an MRIS
// reprint is made of.
const QString kIssuanceColumns = QStringLiteral(
    "SELECT H.TransNum AS \"Document #\", H.TransDate, "
    "(SELECT SUM(%1) FROM tbInvWithdrawDetails D WHERE D.RecordNumber = H.RecordNumber) AS Amount, "
    "T.Location AS Destination, H.TargetLocationID, H.RecordNumber "
    "FROM tbInvWithdrawHeader H LEFT OUTER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
    "WHERE H.Status = 'P' AND COALESCE(H.CorrectionEntry, 0) = 0 AND H.%2 = ? AND %3 "
    "ORDER BY CASE WHEN %4 THEN 0 ELSE 1 END, H.TransDate DESC, H.RecordNumber DESC");

// The issued transfers from (locationColumn "LocationID") or to ("TargetLocationID") a location.
db::Recordset issuances(db::Connection& connection, const QString& locationID, const QString& documentText,
                        const QString& locationColumn) {
    // The parameters follow the placeholders: the location for H.%2, the prefix parameters for the
    // starts-with test, then the exact text for the ORDER BY test. That last test puts a document
    // whose number equals the text first.
    QVariantList params{locationID.trimmed()};
    const QString text = documentText.trimmed();
    params += db::Dialect::startsWithParams(text);
    params << text;
    // The column name is spliced into the SQL, so only the two fixed names that the public
    // wrappers pass reach here.
    return connection.open(kIssuanceColumns.arg(lineValue(QStringLiteral("D")), locationColumn,
                                                 db::Dialect::startsWithInsensitive(QStringLiteral("H.TransNum")),
                                                 connection.dialect().equalsInsensitive(QStringLiteral("H.TransNum"))),
                           params);
}

// The items issued under a document number from or to a location.
db::Recordset issuanceItems(db::Connection& connection, const QString& locationID, const QString& documentNumber,
                            const QString& locationColumn) {
    // Lines are summed per item across every posted transfer under the number. Items whose
    // quantities net to zero or less are dropped, and the rest keep the order in which they first
    // appear.
    return connection.open(
        QStringLiteral("SELECT %1 AS \"Product Name\", SUM(D.Quantity) AS \"Qty.\", SUM(%2) AS Amount, "
                       "D.ItemID AS Code "
                       "FROM tbInvWithdrawDetails D INNER JOIN tbInvWithdrawHeader H ON H.RecordNumber = D.RecordNumber "
                       "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "WHERE H.Status = 'P' AND H.%3 = ? AND H.TransNum = ? "
                       "GROUP BY D.ItemID, M.ItemName, M.ItemDesc HAVING SUM(D.Quantity) > 0 "
                       "ORDER BY MIN(H.RecordNumber), MIN(D.LineNumber)")
            .arg(itemText(QStringLiteral("M")), lineValue(QStringLiteral("D")), locationColumn),
        {locationID.trimmed(), documentNumber.trimmed()});
}

// Refusals of the tagging call carry that procedure's name and code -1.
[[noreturn]] void refuseTag(const QString& text) {
    throw inv::Error(-1, QStringLiteral("sp_inv_InsertTransfer_WPosting"), text);
}

}  // namespace

db::Recordset sp_Inv_IssuanceList(db::Connection& connection, const QString& locationID, const QString& documentText) {
    return issuances(connection, locationID, documentText, QStringLiteral("LocationID"));
}

db::Recordset sp_Inv_IssuanceListByTargetLocation(db::Connection& connection, const QString& targetLocationID,
                                                  const QString& documentText) {
    return issuances(connection, targetLocationID, documentText, QStringLiteral("TargetLocationID"));
}

db::Recordset sp_Inv_IssuanceListDetails(db::Connection& connection, const QString& locationID,
                                         const QString& documentNumber) {
    return issuanceItems(connection, locationID, documentNumber, QStringLiteral("LocationID"));
}

db::Recordset sp_Inv_IssuanceListDetailsByTargetLocation(db::Connection& connection, const QString& targetLocationID,
                                                         const QString& documentNumber) {
    return issuanceItems(connection, targetLocationID, documentNumber, QStringLiteral("TargetLocationID"));
}

// Writes one tbinvWDItemTransfer row for a transfer line whose item converts into pieces at the
// target. It refuses when there is no conversion item there or when the item's packing is not
// positive.
void sp_inv_InsertTransfer_WPosting(db::Connection& connection, const TransferConversionTag& tag) {
    const QString item = tag.itemID.trimmed();
    const QString source = tag.sourceLocationID.trimmed();
    const QString target = tag.targetLocationID.trimmed();
    const db::Recordset conversion = connection.open(
        QStringLiteral("SELECT M.ItemID, M.ListCost, M.AverageCost ") + kConversionAtTarget, {item, target});
    if (conversion.isEmpty())
        refuseTag(QStringLiteral("Item %1 does not convert into another item at location %2.").arg(item, target));
    const db::Recordset transferred = connection.open(
        QStringLiteral("SELECT Packing, ListCost, AverageCost FROM tbInvMaster WHERE ItemID = ?"), {item});
    // An item missing from tbInvMaster counts as packing 0 and is refused below.
    const qint64 packing = transferred.isEmpty() ? 0 : transferred.integer(QStringLiteral("Packing"));
    if (packing <= 0)
        refuseTag(QStringLiteral("Item %1 has no packing, so it cannot be converted into pieces.").arg(item));
    const inv::Decimal& quantity = tag.quantity;
    // QtyReceived is the quantity times the packing, so 3 packs of 10 are received as 30. The
    // source costs come from the transferred item and the receiving costs from the conversion
    // item.
    db::insertRow(connection, QStringLiteral("tbinvWDItemTransfer"),
                  {{QStringLiteral("RecordNumber"), tag.recordNumber},
                   {QStringLiteral("LineNumber"), tag.lineNumber},
                   {QStringLiteral("SourceItem"), item},
                   {QStringLiteral("ReceivingItem"), conversion.text(QStringLiteral("ItemID"))},
                   {QStringLiteral("SourceLocation"), source},
                   {QStringLiteral("TargetLocation"), target},
                   {QStringLiteral("QtyTransferred"), QVariant::fromValue(quantity)},
                   {QStringLiteral("QtyReceived"), QVariant::fromValue(quantity * inv::Decimal(packing))},
                   {QStringLiteral("ListCostSource"), QVariant::fromValue(transferred.decimal(QStringLiteral("ListCost")))},
                   {QStringLiteral("ListCostRec"), QVariant::fromValue(conversion.decimal(QStringLiteral("ListCost")))},
                   {QStringLiteral("AveCostSource"), QVariant::fromValue(transferred.decimal(QStringLiteral("AverageCost")))},
                   {QStringLiteral("AveCostRec"), QVariant::fromValue(conversion.decimal(QStringLiteral("AverageCost")))},
                   {QStringLiteral("UserID"), tag.userID.trimmed()}});
}

db::Recordset sp_Inv_GetRequestHeader(db::Connection& connection, const QString& requestNumber) {
    // CorrectionEntry is always 0 for a request.
    return connection.open(
        QStringLiteral("SELECT R.LocationID, L.Location, R.TargetLocationID, T.Location AS TLocation, "
                       "R.DocumentNumber AS TransNum, R.TransDate, 0 AS CorrectionEntry, R.Status "
                       "FROM tbInvWithDrawRequest R "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = R.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
                       "WHERE R.DocumentNumber = ?"),
        {requestNumber.trimmed()});
}

db::Recordset sp_Inv_GetRequestDetails(db::Connection& connection, const QString& requestNumber) {
    // ForRetail is 'N' when the line says 'N'. It is also 'N' when the target has neither
    // IsWareHouse nor isDispensingArea equal to 0, with null counting as 1. ClientName is the
    // largest one in tbHospitalInfo, repeated on every line.
    const db::Recordset lines = connection.open(
        QStringLiteral(
            "SELECT D.ItemID, %1 AS Description, D.Quantity, COALESCE(M.ListCost, 0) AS ListCost, "
            "COALESCE(M.Packing, 0) AS Packing, COALESCE(T.MarkUp, 0) AS MarkUp, "
            "COALESCE(T.isPirvanPrice, 0) AS isPirvanPrice, "
            "CASE WHEN D.ForRetail = 'N' OR NOT (COALESCE(T.IsWareHouse, 1) = 0 OR COALESCE(T.isDispensingArea, 1) = 0) THEN 'N' ELSE 'Y' END "
            "AS ForRetail, CASE WHEN I.isADSStock = 1 THEN 'Y' ELSE 'N' END AS isADS, "
            "(SELECT MAX(ClientName) FROM tbHospitalInfo) AS ClientName "
            "FROM tbInvWithDrawRequestDetails D INNER JOIN tbInvWithDrawRequest R ON R.DocumentNumber = D.DocumentNumber "
            "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
            "LEFT OUTER JOIN tbInvent I ON I.ItemID = D.ItemID AND I.LocationID = R.LocationID "
            "WHERE D.DocumentNumber = ? ORDER BY D.LineNumber")
            .arg(itemText(QStringLiteral("M"))),
        {requestNumber.trimmed()});
    // These are the headings of sp_Inv_Load_WithdrawalDetails. ExpiryDate is left null and isTrans
    // is always 'N'.
    db::Recordset result({QStringLiteral("ItemID"), QStringLiteral("Description"), QStringLiteral("Quantity"),
                          QStringLiteral("UnitCost"), QStringLiteral("TotalCost"), QStringLiteral("ForRetail"),
                          QStringLiteral("isADS"), QStringLiteral("ExpiryDate"), QStringLiteral("isTrans")});
    for (int row = 0; row < lines.recordCount(); ++row) {
        // Looks the column up by name on each read of the current row.
        const auto field = [&](const char* name) { return lines.valueAt(row, lines.fieldIndex(QString::fromLatin1(name))); };
        const inv::Decimal quantity = db::field::decimal(field("Quantity"));
        // The pricing inputs are the list cost, the target's markup and supply-price flag, and the
        // packing. Pricing per piece is decided by the site rules of the trimmed client name.
        const std::optional<inv::Decimal> cost = domain::transferUnitCost(
            {.listCost = db::field::decimal(field("ListCost")),
             .markupPercent = db::field::decimal(field("MarkUp")),
             .supplyPrice = db::field::flag(field("isPirvanPrice")),
             .perPiece = domain::SiteRules(db::field::text(field("ClientName")).trimmed()).pricesTransfersPerPiece(),
             .packing = int(db::field::integer(field("Packing")))});
        // With no unit cost, UnitCost is null and TotalCost is the quantity times 0. The total is
        // not rounded here, unlike lineValue.
        result.addRow({field("ItemID"), field("Description"), QVariant::fromValue(quantity),
                       cost ? QVariant::fromValue(*cost) : QVariant(),
                       QVariant::fromValue(quantity * cost.value_or(inv::Decimal())), field("ForRetail"),
                       field("isADS"), QVariant(), QStringLiteral("N")});
    }
    return result;
}

db::Recordset sp_Inv_GetInventoryRequestDetails(db::Connection& connection, const QString& requestNumber) {
    // The first six columns, read by position, are item, description, quantity, unit cost, total
    // and retail flag. ExpiryDate and isTrans are dropped, and isADS too.
    const db::Recordset lines = sp_Inv_GetRequestDetails(connection, requestNumber);
    db::Recordset result({QStringLiteral("Product Code"), QStringLiteral("Product Name"), QStringLiteral("Quantity"),
                          QStringLiteral("Unit Cost"), QStringLiteral("Total"), QStringLiteral("For Retail")});
    for (int row = 0; row < lines.recordCount(); ++row)
        result.addRow({lines.valueAt(row, 0), lines.valueAt(row, 1), lines.valueAt(row, 2), lines.valueAt(row, 3),
                       lines.valueAt(row, 4), lines.valueAt(row, 5)});
    return result;
}

}  // namespace database
