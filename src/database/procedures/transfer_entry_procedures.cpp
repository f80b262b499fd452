#include "database/procedures/Procedures.h"
#include "domain/SiteRules.h"
#include "domain/TransferUnitCost.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// An item's name and description as the transfer windows show them.
QString itemText(const QString& alias) {
    return QStringLiteral("TRIM(COALESCE(%1.ItemName, '')) || ' ' || COALESCE(%1.ItemDesc, '')").arg(alias);
}

// The value of a transfer line: its quantity times its unit cost.
QString lineValue(const QString& alias) {
    return db::Dialect::roundedToScale(
        QStringLiteral("COALESCE(%1.Quantity, 0) * COALESCE(%1.UnitCost, 0)").arg(alias));
}

// (document number): the transfers that carry the number, newest first: RecordNumber,
// TransDate, LocationID, TargetLocationID, the names Location and TargetLocation, and Status.
db::Recordset getWithdrawHeader(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT H.RecordNumber, H.TransDate, H.LocationID, H.TargetLocationID, "
                       "L.Location, T.Location AS TargetLocation, H.Status "
                       "FROM tbInvWithdrawHeader H "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
                       "WHERE H.TransNum = ? ORDER BY H.TransDate DESC, H.RecordNumber DESC"),
        {args.value(0).toString().trimmed()});
}

// The item the item converts into once it has reached the target location (its TransCode
// there), when that item is on file.
const QString kConversionAtTarget = QStringLiteral(
    "FROM tbInvent I INNER JOIN tbInvMaster M ON M.ItemID = I.TransCode "
    "WHERE I.ItemID = ? AND I.LocationID = ? AND TRIM(COALESCE(I.TransCode, '')) <> ''");

// (item code, source location, target location): ItemID and Item (name and description) of the
// item the transferred item converts into at the target; no row when it converts into none.
db::Recordset getTransCodeWPosting(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT M.ItemID, %1 AS Item ").arg(itemText(QStringLiteral("M"))) + kConversionAtTarget,
        {args.value(0).toString().trimmed(), args.value(2).toString().trimmed()});
}

// (record number): the lines of a transfer in the order entered, in the nine columns of the
// entry window's grid: ItemID, Description, Quantity (as stored: negative in a correction
// entry), UnitCost, TotalCost, ForRetail, isADS, ExpiryDate (null for none) and isTrans, the
// three flags as "Y" or "N".
db::Recordset loadWithdrawalDetails(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT D.ItemID, %1 AS Description, D.Quantity, D.UnitCost, %2 AS TotalCost, "
                       "CASE WHEN D.ForRetail = 'N' THEN 'N' ELSE 'Y' END AS ForRetail, "
                       "CASE WHEN D.isADS = 1 THEN 'Y' ELSE 'N' END AS isADS, D.ExpiryDate, "
                       "CASE WHEN D.isTrans = 1 THEN 'Y' ELSE 'N' END AS isTrans "
                       "FROM tbInvWithdrawDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "WHERE D.RecordNumber = ? ORDER BY D.LineNumber")
            .arg(itemText(QStringLiteral("M")), lineValue(QStringLiteral("D"))),
        {args.value(0).toLongLong()});
}

// Posted transfers that are not corrections themselves: what a correction entry or an MRIS
// reprint is made of.
const QString kIssuanceColumns = QStringLiteral(
    "SELECT H.TransNum AS \"Document #\", H.TransDate, "
    "(SELECT SUM(%1) FROM tbInvWithdrawDetails D WHERE D.RecordNumber = H.RecordNumber) AS Amount, "
    "T.Location AS Destination, H.TargetLocationID, H.RecordNumber "
    "FROM tbInvWithdrawHeader H LEFT OUTER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
    "WHERE H.Status = 'P' AND COALESCE(H.CorrectionEntry, 0) = 0 AND H.%2 = ? AND %3 "
    "ORDER BY CASE WHEN %4 THEN 0 ELSE 1 END, H.TransDate DESC, H.RecordNumber DESC");

// The issued transfers from (sourceColumn "LocationID") or to (sourceColumn "TargetLocationID")
// a location whose number starts with the text (any case; an empty text lists all): "Document #",
// TransDate, Amount (the value of its lines), Destination (the target's name), TargetLocationID
// and RecordNumber; the transfers of exactly that number first, then newest first.
db::Recordset issuances(db::Connection& connection, const QVariantList& args, const QString& locationColumn) {
    QVariantList params{args.value(0).toString().trimmed()};
    const QString text = args.value(1).toString().trimmed();
    params += db::Dialect::startsWithParams(text);
    params << text;
    return connection.open(kIssuanceColumns.arg(lineValue(QStringLiteral("D")), locationColumn,
                                                 db::Dialect::startsWithInsensitive(QStringLiteral("H.TransNum")),
                                                 connection.dialect().equalsInsensitive(QStringLiteral("H.TransNum"))),
                           params);
}

// The items issued under a document number from or to a location, over every posted transfer
// of that number there, its corrections included, so that what is left to correct is what was
// issued less what was corrected already: "Product Name", "Qty." (whole units left), Amount (the
// value left) and Code. Items with nothing left are not listed.
db::Recordset issuanceItems(db::Connection& connection, const QVariantList& args, const QString& locationColumn) {
    return connection.open(
        QStringLiteral("SELECT %1 AS \"Product Name\", SUM(D.Quantity) AS \"Qty.\", SUM(%2) AS Amount, "
                       "D.ItemID AS Code "
                       "FROM tbInvWithdrawDetails D INNER JOIN tbInvWithdrawHeader H ON H.RecordNumber = D.RecordNumber "
                       "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "WHERE H.Status = 'P' AND H.%3 = ? AND H.TransNum = ? "
                       "GROUP BY D.ItemID, M.ItemName, M.ItemDesc HAVING SUM(D.Quantity) > 0 "
                       "ORDER BY MIN(H.RecordNumber), MIN(D.LineNumber)")
            .arg(itemText(QStringLiteral("M")), lineValue(QStringLiteral("D")), locationColumn),
        {args.value(0).toString().trimmed(), args.value(1).toString().trimmed()});
}

[[noreturn]] void refuseTag(const QString& text) {
    throw inv::Error(-1, QStringLiteral("sp_inv_InsertTransfer_WPosting"), text);
}

// (item code, source location, record number, quantity, user, target location): tags a line of
// a transfer for conversion, once it is posted, into the item it converts into at the target.
// The row holds what the conversion needs: the quantity transferred and the pieces it makes
// (quantity x the item's packing), both items' list costs and average costs, the user and both
// locations; the posting dates it. Refused for an item that converts into none there, or
// whose packing is not above 0.
db::Recordset insertTransferWPosting(db::Connection& connection, const QVariantList& args) {
    const QString item = args.value(0).toString().trimmed();
    const QString source = args.value(1).toString().trimmed();
    const qint64 recordNumber = args.value(2).toLongLong();
    const QString target = args.value(5).toString().trimmed();
    const db::Recordset conversion = connection.open(
        QStringLiteral("SELECT M.ItemID, M.ListCost, M.AverageCost ") + kConversionAtTarget, {item, target});
    if (conversion.isEmpty())
        refuseTag(QStringLiteral("Item %1 does not convert into another item at location %2.").arg(item, target));
    const db::Recordset transferred = connection.open(
        QStringLiteral("SELECT Packing, ListCost, AverageCost FROM tbInvMaster WHERE ItemID = ?"), {item});
    const qint64 packing = transferred.isEmpty() ? 0 : transferred.integer(QStringLiteral("Packing"));
    if (packing <= 0)
        refuseTag(QStringLiteral("Item %1 has no packing, so it cannot be converted into pieces.").arg(item));
    const inv::Decimal quantity = db::field::decimal(args.value(3));
    db::insertRow(connection, QStringLiteral("tbinvWDItemTransfer"),
                  {{QStringLiteral("RecordNumber"), recordNumber},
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
                   {QStringLiteral("UserID"), args.value(4).toString().trimmed()}});
    return {};
}

// (request number): the request as the header of a new transfer: LocationID and Location (the
// location that issues), TargetLocationID and TLocation (the requesting location), TransNum (the
// request's number), TransDate, CorrectionEntry 0, and Status ('P' once processed).
db::Recordset getRequestHeader(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT R.LocationID, L.Location, R.TargetLocationID, T.Location AS TLocation, "
                       "R.DocumentNumber AS TransNum, R.TransDate, 0 AS CorrectionEntry, R.Status "
                       "FROM tbInvWithDrawRequest R "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = R.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
                       "WHERE R.DocumentNumber = ?"),
        {args.value(0).toString().trimmed()});
}

// (request number): the request's lines in the order requested as the nine columns of a
// transfer's lines (sp_Inv_Load_WithdrawalDetails), priced at what a unit costs the requesting
// location (TransferUnitCost.h; no cost when it cannot be worked out). A line is for retail
// only when the request says so and the requesting location keeps stock; an item held as ADS
// stock at the issuing location is ADS; none has an expiry or a conversion tag.
db::Recordset getRequestDetails(db::Connection& connection, const QVariantList& args) {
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
        {args.value(0).toString().trimmed()});
    db::Recordset result({QStringLiteral("ItemID"), QStringLiteral("Description"), QStringLiteral("Quantity"),
                          QStringLiteral("UnitCost"), QStringLiteral("TotalCost"), QStringLiteral("ForRetail"),
                          QStringLiteral("isADS"), QStringLiteral("ExpiryDate"), QStringLiteral("isTrans")});
    for (int row = 0; row < lines.recordCount(); ++row) {
        const auto field = [&](const char* name) { return lines.valueAt(row, lines.fieldIndex(QString::fromLatin1(name))); };
        const inv::Decimal quantity = db::field::decimal(field("Quantity"));
        const std::optional<inv::Decimal> cost = domain::transferUnitCost(
            {.listCost = db::field::decimal(field("ListCost")),
             .markupPercent = db::field::decimal(field("MarkUp")),
             .supplyPrice = db::field::flag(field("isPirvanPrice")),
             .perPiece = domain::SiteRules(db::field::text(field("ClientName")).trimmed()).pricesTransfersPerPiece(),
             .packing = int(db::field::integer(field("Packing")))});
        result.addRow({field("ItemID"), field("Description"), QVariant::fromValue(quantity),
                       cost ? QVariant::fromValue(*cost) : QVariant(),
                       QVariant::fromValue(quantity * cost.value_or(inv::Decimal())), field("ForRetail"),
                       field("isADS"), QVariant(), QStringLiteral("N")});
    }
    return result;
}

// (request number): the request's lines as the request picker lists them: "Product Code",
// "Product Name", Quantity, "Unit Cost", Total and "For Retail".
db::Recordset getInventoryRequestDetails(db::Connection& connection, const QVariantList& args) {
    const db::Recordset lines = getRequestDetails(connection, args);
    db::Recordset result({QStringLiteral("Product Code"), QStringLiteral("Product Name"), QStringLiteral("Quantity"),
                          QStringLiteral("Unit Cost"), QStringLiteral("Total"), QStringLiteral("For Retail")});
    for (int row = 0; row < lines.recordCount(); ++row)
        result.addRow({lines.valueAt(row, 0), lines.valueAt(row, 1), lines.valueAt(row, 2), lines.valueAt(row, 3),
                       lines.valueAt(row, 4), lines.valueAt(row, 5)});
    return result;
}

}  // namespace

void registerTransferEntryProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_GetWithdrawHeader"), getWithdrawHeader);
    registry.add(QStringLiteral("sp_Inv_GetTransCode_WPosting"), getTransCodeWPosting);
    registry.add(QStringLiteral("sp_Inv_Load_WithdrawalDetails"), loadWithdrawalDetails);
    registry.add(QStringLiteral("sp_Inv_IssuanceList"), [](db::Connection& connection, const QVariantList& args) {
        return issuances(connection, args, QStringLiteral("LocationID"));
    });
    registry.add(QStringLiteral("sp_Inv_IssuanceListByTargetLocation"),
                 [](db::Connection& connection, const QVariantList& args) {
                     return issuances(connection, args, QStringLiteral("TargetLocationID"));
                 });
    registry.add(QStringLiteral("sp_Inv_IssuanceListDetails"), [](db::Connection& connection, const QVariantList& args) {
        return issuanceItems(connection, args, QStringLiteral("LocationID"));
    });
    registry.add(QStringLiteral("sp_Inv_IssuanceListDetailsByTargetLocation"),
                 [](db::Connection& connection, const QVariantList& args) {
                     return issuanceItems(connection, args, QStringLiteral("TargetLocationID"));
                 });
    registry.add(QStringLiteral("sp_inv_InsertTransfer_WPosting"), insertTransferWPosting);
    registry.add(QStringLiteral("sp_Inv_GetRequestHeader"), getRequestHeader);
    registry.add(QStringLiteral("sp_Inv_GetRequestDetails"), getRequestDetails);
    registry.add(QStringLiteral("sp_Inv_GetInventoryRequestDetails"), getInventoryRequestDetails);
}

}  // namespace database
