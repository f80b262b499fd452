#include "database/ledger/AverageCost.h"
#include "database/ledger/ItemConversion.h"
#include "database/ledger/MovementPosting.h"
#include "database/numbering/DocumentNumbers.h"
#include "database/procedures/ProcedureArgs.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

const QString kSource = QStringLiteral("Receiving");

// (record number, location): the product master takes the list cost of the report's items, the
// last line of an item with a list cost above 0 giving it (free lines carry none), so that the
// next delivery is compared with this one.
db::Recordset updateMasterFromReceipt(db::Connection& connection, const QVariantList& args) {
    const qint64 record = args.value(0).toLongLong();
    connection.execute(
        QStringLiteral("UPDATE tbInvMaster SET ListCost = (SELECT D.ListCost FROM tbInvRRDetails D "
                       "WHERE D.RecordNumber = ? AND D.ItemID = tbInvMaster.ItemID AND D.ListCost > 0 "
                       "ORDER BY D.LineNumber DESC LIMIT 1) "
                       "WHERE ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? "
                       "AND ListCost > 0)"),
        {record, record});
    return {};
}

// (record number, location, summary code): a receiving report posted at the location gets the
// location's next receiving-report number (DocumentNumbers.h). A report that already carries a
// number keeps it.
db::Recordset updateRRNumber(db::Connection& connection, const QVariantList& args) {
    const qint64 record = args.value(0).toLongLong();
    const QString location = args.value(1).toString().trimmed();
    const QString current = connection
                                .scalar(QStringLiteral("SELECT COALESCE(RRNumber, '') FROM "
                                                       "tbInvRRHeader WHERE RecordNumber = ?"),
                                        {record})
                                .toString()
                                .trimmed();
    if (!current.isEmpty() && current.compare(QLatin1String("New"), Qt::CaseInsensitive) != 0)
        return {};
    connection.execute(QStringLiteral("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?"),
                       {newReceivingReportNumber(connection, location), record});
    return {};
}

// (record number): each item of the receiving report moves its average cost by what the report
// brings (AverageCost.h): its summed quantity and line totals. Runs before the report's
// quantities reach the balances.
db::Recordset updateRRAverageCost(db::Connection& connection, const QVariantList& args) {
    const qint64 record = args.value(0).toLongLong();
    const db::Recordset items = connection.open(
        QStringLiteral("SELECT ItemID, %1 AS Quantity, %2 AS Cost "
                       "FROM tbInvRRDetails WHERE RecordNumber = ? GROUP BY ItemID ORDER BY ItemID")
            .arg(db::Dialect::roundedToScale(QStringLiteral("SUM(Quantity)")),
                 db::Dialect::roundedToScale(
                     QStringLiteral("SUM(COALESCE(TotalNetCost, Quantity * NetCost))"))),
        {record});
    std::vector<ledger::CostedReceipt> receipts;
    for (int row = 0; row < items.recordCount(); ++row)
        receipts.push_back({items.valueAt(row, 0).toString(), decimalArg(items.valueAt(row, 1), kSource),
                            decimalArg(items.valueAt(row, 2), kSource)});
    ledger::applyReceiptsToAverageCost(connection, receipts);
    return {};
}

// (record number): the conversions still to run for the receiving report's tagged lines, one
// row per tag not yet converted. The receiving item is the tag's, else the item the source
// converts into at the location (tbInvent.TransCode); the quantity received is the tag's, else
// the quantity taken times the source item's packing (bulk into pieces). Costs as they stand:
// the average costs of both items, the list cost of the source and of one piece.
db::Recordset getTransDetails(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral(
            "SELECT T.SourceItem, COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode, '') AS ReceivingItem, "
            "COALESCE(NULLIF(TRIM(T.SourceLocation), ''), H.LocationID) AS SourceLocation, "
            "CAST(T.RecordNumber AS VARCHAR(20)) AS DocumentNo, "
            "COALESCE(T.TransDate, H.TransDate) AS TransDate, "
            "COALESCE(T.QtyTransferred, 0) AS QtyTransferred, "
            "COALESCE(T.QtyReceived, %1) AS QtyReceived, "
            "COALESCE(S.AverageCost, 0) AS AveCostSource, COALESCE(T.ListCostSource, 0) AS ListCostSource, "
            "COALESCE(T.ListCostRec, 0) AS ListCostRec, COALESCE(R.AverageCost, 0) AS AveCostRec, "
            "COALESCE(T.UserID, '') AS UserID "
            "FROM tbinvItemTransfer T "
            "JOIN tbInvRRHeader H ON H.RecordNumber = T.RecordNumber "
            "LEFT OUTER JOIN tbInvMaster S ON S.ItemID = T.SourceItem "
            "LEFT OUTER JOIN tbInvent I ON I.ItemID = T.SourceItem "
            "AND I.LocationID = COALESCE(NULLIF(TRIM(T.SourceLocation), ''), H.LocationID) "
            "LEFT OUTER JOIN tbInvMaster R ON R.ItemID = COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode) "
            "WHERE T.RecordNumber = ? AND COALESCE(T.Status, '') <> 'P' "
            "ORDER BY T.SourceItem, ReceivingItem")
            .arg(db::Dialect::roundedToScale(
                QStringLiteral("COALESCE(T.QtyTransferred, 0) * COALESCE(S.Packing, 1)"))),
        {args.value(0).toLongLong()});
}

// (source item, receiving item, location, document, date, quantity taken, quantity received,
// average cost of the source, average cost of the receiving item, list cost of the source,
// list cost of the receiving item, user): one conversion at the location (ItemConversion.h),
// dated and written for the user as given. The receiving item's average cost argument is not
// needed: its average moves from the figure on file.
db::Recordset updateItemToItemWithdrawalAuto(db::Connection& connection, const QVariantList& args) {
    ledger::MovementPosting posting(connection, dateArg(args.value(4), kSource),
                                    args.value(11).toString().trimmed());
    ledger::Conversion conversion;
    conversion.sourceItem = args.value(0).toString().trimmed();
    conversion.receivingItem = args.value(1).toString().trimmed();
    conversion.locationID = args.value(2).toString().trimmed();
    conversion.documentNumber = args.value(3).toString().trimmed();
    conversion.quantityOut = decimalArg(args.value(5), kSource);
    conversion.quantityIn = decimalArg(args.value(6), kSource);
    conversion.averageCostSource = decimalArg(args.value(7), kSource);
    conversion.listCostReceiving = decimalArg(args.value(10), kSource);
    ledger::convertItem(connection, posting, conversion);
    return {};
}

}  // namespace

void registerReceivingProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Update_tbinvMaster_RR"), updateMasterFromReceipt);
    registry.add(QStringLiteral("sp_Inv_UpdateRRNumber"), updateRRNumber);
    registry.add(QStringLiteral("sp_Inv_UpdateRRAverageCost"), updateRRAverageCost);
    registry.add(QStringLiteral("sp_Inv_GetTransDetails"), getTransDetails);
    registry.add(QStringLiteral("sp_Inv_Update_ItemToItemWithdrawal_Auto"), updateItemToItemWithdrawalAuto);
}

}  // namespace database
