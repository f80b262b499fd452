/*
 * Writes each posted receipt that has no order in three steps. First, each line's position is
 * turned into an item ID from the receiving location's items in tbInvent. Then the receiving
 * report's header and detail rows are inserted. Last, each line gets a "PU" stock-card movement
 * through addMovement, which also keeps onHand_. The location's items must already be in tbInvent
 * before this runs.
 */
#include "database/sample/SampleHospital.h"

#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

#include <cmath>

// Posted receipts of the kinds that come without an order, each with its own purchase
// subsidiary ledger: goods a supplier gives free, donations, the stock a location starts with
// and goods a supplier replaces.

namespace database {

void SampleHospital::addReceiptsWithoutOrders() {
    // Record numbers far above the order-based ones, which tests extend.
    const OtherReceipt receipts[] = {
        {201, "isInitialStock", QStringLiteral("19"), QStringLiteral("3"), QStringLiteral("IS-0001"), day(2, 9),
         {{4, 3}, {9, 2}, {14, 5}}},
        {202, "isFreeGoods", QStringLiteral("19"), QStringLiteral("3"), QStringLiteral("SI-88120"), day(9, 11),
         {{6, 2}, {11, 1}}},
        {203, "isDonation", QStringLiteral("19"), QStringLiteral("5"), QStringLiteral("DN-0001"), day(12, 14),
         {{17, 4}}},
        {204, "isInitialStock", QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("IS-0002"), day(3, 10),
         {{1, 6}, {3, 4}}},
        {205, "isReplacement", QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("RP-3310"), day(16, 15),
         {{2, 2}, {5, 1}}},
        {206, "isFreeGoods", QStringLiteral("19"), QStringLiteral("4"), QStringLiteral("SI-88177"), day(23, 10),
         {{20, 1}}},
    };
    // Each receipt is written on its own, in array order.
    for (const OtherReceipt& receipt : receipts)
        addReceiptWithoutOrder(receipt);
}

void SampleHospital::addReceiptWithoutOrder(const OtherReceipt& receipt) {
    // Line positions index this list, sorted by ItemID; for example, {4, 3} at location "19" takes
    // the fifth item there and receives 3 units of it.
    const db::Recordset kept = connection_.open(
        QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID"), {receipt.location});
    std::vector<std::pair<QString, double>> lines;
    for (const auto& [position, units] : receipt.lines)
        lines.emplace_back(kept.valueAt(position, 0).toString(), units);
    // The report rows go in first, and the movements then carry receipt.record as their
    // receiving-report record, which ties each stock-card row to this report.
    writeReceiptWithoutOrder(receipt, lines);
    for (const auto& [item, units] : lines)
        addMovement(receipt.location, item, receipt.received, QStringLiteral("PU"), units, unitCost(item),
                    receipt.invoice, receipt.supplier, receipt.record);
}

void SampleHospital::writeReceiptWithoutOrder(const OtherReceipt& receipt,
                                              const std::vector<std::pair<QString, double>>& lines) {
    // kind is placed into the SQL as a column name, so it has to be one of tbInvPUType's flag
    // columns; MIN takes the lowest PU_ID when several rows carry the flag.
    const QVariant type = connection_.scalar(
        QStringLiteral("SELECT MIN(PU_ID) FROM tbInvPUType WHERE %1 = 1").arg(QLatin1String(receipt.kind)));
    const QString prefix =
        connection_.scalar(QStringLiteral("SELECT RRPrefix FROM tbInvLocation WHERE LocationID = ?"), {receipt.location})
            .toString();
    // RRNumber is the location's prefix, a dash, then the record zero-padded to six digits; record
    // 201 gives "<prefix>-000201".
    insertRow(connection_, "tbInvRRHeader",
              {{"RecordNumber", receipt.record}, {"SummaryCode", "PU"},
               {"RRNumber", QStringLiteral("%1-%2").arg(prefix).arg(receipt.record, 6, 10, QLatin1Char('0'))},
               {"TransNum", receipt.invoice}, {"LocationID", receipt.location}, {"SupplierID", receipt.supplier},
               {"TransDate", receipt.received}, {"PU_ID", type}, {"InvoiceDate", receipt.received},
               {"EmergencyPurchase", 0}, {"CorrectionEntry", 0}, {"Status", "P"}});
    // Line numbers start at 1 and follow the order of the lines.
    int sequence = 0;
    for (const auto& [item, units] : lines) {
        const double cost = unitCost(item);
        const db::Recordset master =
            connection_.open(QStringLiteral("SELECT ListCost, Packing FROM tbInvMaster WHERE ItemID = ?"), {item});
        // TotalNetCost is rounded to cents: 3 units at 4.333 give 12.999, which becomes 1299.9,
        // rounds to 1300 and ends as 13.00. Only free goods and donations set their own flag;
        // initial stock and replacements leave both at 0.
        insertRow(connection_, "tbInvRRDetails",
                  {{"RecordNumber", receipt.record}, {"LineNumber", ++sequence}, {"ItemID", item},
                   {"Quantity", units}, {"NetCost", cost}, {"TotalNetCost", std::round(units * cost * 100) / 100},
                   {"ListCost", master.value(QStringLiteral("ListCost"))},
                   {"Packing", master.value(QStringLiteral("Packing"))},
                   {"Discount", 0}, {"Deal1", 0}, {"Deal2", 0}, {"VAT", 0}, {"VatInclusive", 0},
                   {"QtyOrdered", 0}, {"BackOrder", 0},
                   {"FreeGoods", QLatin1String(receipt.kind) == QLatin1String("isFreeGoods") ? 1 : 0},
                   {"Donation", QLatin1String(receipt.kind) == QLatin1String("isDonation") ? 1 : 0},
                   {"Regular", 0}, {"isADS", 0}, {"isTrans", 0}, {"AverageCost", cost}});
    }
}

}  // namespace database
