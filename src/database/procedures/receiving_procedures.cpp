/*
 * Carries out the posting steps of a receiving report. These push the latest list costs to
 * tbInvMaster, give the report its number, fold its quantities and costs into average cost, read
 * its pending conversion tags and post item conversions. The average-cost and conversion steps
 * work through a ledger::MovementPosting and its connection, while the others take the connection
 * directly. Each function stands alone, and the order in which they run is up to the caller.
 */
#include "database/ledger/AverageCost.h"
#include "database/ledger/ItemConversion.h"
#include "database/ledger/MovementPosting.h"
#include "database/numbering/DocumentNumbers.h"
#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"

namespace database {

// Each item takes the list cost of its last line that gives one; the report's lines are read
// once, not once for each item.
void sp_Update_tbinvMaster_RR(db::Connection& connection, qint64 recordNumber) {
    connection.execute(
        QStringLiteral("UPDATE tbInvMaster SET ListCost = L.ListCost FROM (SELECT ItemID, ListCost, "
                       "ROW_NUMBER() OVER (PARTITION BY ItemID ORDER BY LineNumber DESC) AS Latest "
                       "FROM tbInvRRDetails WHERE RecordNumber = ? AND ListCost > 0) L "
                       "WHERE tbInvMaster.ItemID = L.ItemID AND L.Latest = 1"),
        {recordNumber});
}

void sp_Inv_UpdateRRNumber(db::Connection& connection, qint64 recordNumber, const QString& locationID) {
    const QString current = connection
                                .scalar(QStringLiteral("SELECT COALESCE(RRNumber, '') FROM "
                                                       "tbInvRRHeader WHERE RecordNumber = ?"),
                                        {recordNumber})
                                .toString()
                                .trimmed();
    // A number is assigned only when the report has none or holds "New" in any letter case. A real
    // number is kept, so running this twice never renumbers a report.
    if (!current.isEmpty() && current.compare(QLatin1String("New"), Qt::CaseInsensitive) != 0)
        return;
    // The number comes from newReceivingReportNumber for the trimmed location and is written in
    // its own statement after the check.
    connection.execute(QStringLiteral("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?"),
                       {newReceivingReportNumber(connection, locationID.trimmed()), recordNumber});
}

// Sums each item's quantity and cost on the report and hands them to applyReceiptsToAverageCost. A
// line with no TotalNetCost counts as Quantity * NetCost. For example, a line of 2 at NetCost 5
// (10) and a line of 3 with TotalNetCost 18 give 5 units costing 28.
void sp_Inv_UpdateRRAverageCost(ledger::MovementPosting& posting, qint64 recordNumber) {
    const db::Recordset items = posting.connection().open(
        QStringLiteral("SELECT ItemID, %1 AS Quantity, %2 AS Cost "
                       "FROM tbInvRRDetails WHERE RecordNumber = ? GROUP BY ItemID ORDER BY ItemID")
            .arg(db::Dialect::roundedToScale(QStringLiteral("SUM(Quantity)")),
                 db::Dialect::roundedToScale(
                     QStringLiteral("SUM(COALESCE(TotalNetCost, Quantity * NetCost))"))),
        {recordNumber});
    std::vector<ledger::CostedReceipt> receipts;
    // The columns are read by position (0 item, 1 quantity, 2 cost), so the SELECT list must keep
    // that order.
    for (int row = 0; row < items.recordCount(); ++row)
        receipts.push_back({items.valueAt(row, 0).toString(), db::field::decimal(items.valueAt(row, 1)),
                            db::field::decimal(items.valueAt(row, 2))});
    ledger::applyReceiptsToAverageCost(posting, receipts);
}

// Tags run in the report's line order, so that the last line's tag gives the piece item its list
// cost as the report's own list-cost rule does; tags that name no line come last, in the order
// of their own figures, so that the average costs they move come out the same on every run.
std::vector<TaggedConversion> sp_Inv_GetTransDetails(db::Connection& connection, qint64 recordNumber) {
    // Only tags not yet posted ('P') are read. A blank receiving item falls back to the source's
    // current TransCode, and a blank location falls back to the report's location. A missing
    // QtyReceived becomes QtyTransferred times the source packing, so 2 boxes packed 12 give 24.
    // Both average costs are the master values at the time of reading.
    return taggedConversions(connection.open(
        QStringLiteral(
            "SELECT T.LineNumber, T.SourceItem, "
            "COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode, '') AS ReceivingItem, "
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
            "ORDER BY CASE WHEN T.LineNumber IS NULL THEN 1 ELSE 0 END, T.LineNumber, "
            "T.SourceItem, ReceivingItem, QtyTransferred, QtyReceived, ListCostRec")
            .arg(db::Dialect::roundedToScale(
                QStringLiteral("COALESCE(T.QtyTransferred, 0) * COALESCE(S.Packing, 1)"))),
        {recordNumber}));
}

// Trims each entry's text fields and passes its quantities and costs unchanged to convertItems, in
// the order the entries are given.
void sp_Inv_Update_ItemToItemWithdrawal_Auto(ledger::MovementPosting& posting,
                                             const std::vector<ItemConversionEntry>& entries) {
    std::vector<ledger::Conversion> conversions;
    for (const ItemConversionEntry& entry : entries)
        conversions.push_back({.sourceItem = entry.sourceItem.trimmed(),
                               .receivingItem = entry.receivingItem.trimmed(),
                               .locationID = entry.locationID.trimmed(),
                               .documentNumber = entry.documentNumber.trimmed(),
                               .quantityOut = entry.quantityTaken,
                               .quantityIn = entry.quantityReceived,
                               .averageCostSource = entry.averageCostSource,
                               .listCostReceiving = entry.listCostReceiving});
    ledger::convertItems(posting, conversions);
}

}  // namespace database
