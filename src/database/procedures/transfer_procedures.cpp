/*
 * Turns stock transfers between locations into ledger postings, and reads the rows those postings
 * start from. sp_Inv_ListofWithdrawalRequest lists the requests nobody has acted on.
 * sp_Inv_Insert_Withdrawal reads a withdrawal's lines and builds every movement in memory, then
 * hands the whole list to one MovementPosting::post call, so an unknown item stops the transfer
 * before anything is posted. sp_Inv_GetWDTransDetails reads a withdrawal's unposted conversion
 * tags. sp_Inv_WithdrawalPosting_Auto wraps each converted line's two movements in a
 * ledger::Conversion and passes them to ledger::convertItems. Every failure is raised as an
 * inv::Error with kSource as its source.
 */
#include "database/ledger/ItemConversion.h"
#include "database/ledger/MovementPosting.h"
#include "database/procedures/EmployeeName.h"
#include "database/procedures/ReceivingProcedures.h"
#include "database/procedures/StockMovementProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <tuple>
#include <vector>

namespace database {

namespace {

// Every inv::Error raised in this file names this source, so a message can be traced back to
// transfers.
const QString kSource = QStringLiteral("Transfer");

// Which side of a transfer a line's movement is written at.
struct TransferSide {
    QString summaryCode;    // "WD" out of the source, "RT" into the target
    QString locationID;     // where the stock moves
    QString otherLocation;  // the stock card's other party
};

}  // namespace

// Lists the requests whose Status is null or empty, oldest first and then by document number. The
// LEFT joins keep a request whose location or employee has no row: each location then shows its
// stored ID, and the requester shows the stored RequestedBy, or empty text when that is null as
// well.
db::Recordset sp_Inv_ListofWithdrawalRequest(db::Connection& connection) {
    // %1 becomes the employee-name expression over alias E. NULLIF turns an empty name into null,
    // so the COALESCE can fall through to R.RequestedBy.
    return connection.open(
        QStringLiteral("SELECT R.DocumentNumber AS \"Request #\", "
                       "COALESCE(T.Location, R.TargetLocationID) AS \"Requesting Location\", "
                       "COALESCE(L.Location, R.LocationID) AS \"Issuing Location\", "
                       "R.TransDate AS \"Date\", "
                       "COALESCE(NULLIF(%1, ''), R.RequestedBy, '') AS \"Requested By\", "
                       "COALESCE(R.Remarks, '') AS Remarks "
                       "FROM tbInvWithDrawRequest R "
                       "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = R.LocationID "
                       "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = R.TargetLocationID "
                       "LEFT OUTER JOIN tbInvEmployee E ON E.EmployeeID = R.RequestedBy "
                       "WHERE R.Status IS NULL OR R.Status = '' "
                       "ORDER BY R.TransDate, R.DocumentNumber")
            .arg(employeeNameExpression(QStringLiteral("E"))));
}

// Builds one "WD" movement per line out of the source. When reachesTarget is set, it also builds
// one "RT" movement per line into the target, then posts them together. The list holds all the WD
// movements in line order, followed by all the RT movements, and the failure handler below depends
// on exactly that layout.
void sp_Inv_Insert_Withdrawal(ledger::MovementPosting& posting, const TransferLinesMovement& transfer) {
    // The LEFT join lets through a line whose item is missing from tbInvMaster, with a null
    // OnFile, so it is refused by name below instead of vanishing from the transfer. A null
    // quantity or average cost counts as 0.
    QString sql = QStringLiteral("SELECT D.LineNumber, D.ItemID, M.ItemID AS OnFile, COALESCE(D.Quantity, 0) AS Quantity, "
                                 "D.ExpiryDate, COALESCE(M.AverageCost, 0) AS AverageCost "
                                 "FROM tbInvWithdrawDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                                 "WHERE D.RecordNumber = ? ");
    // With passOverConverted, a line that already has a posted ('P') conversion tag for the same
    // record and line number is left out, so it gets no movement here.
    if (transfer.passOverConverted)
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tbinvWDItemTransfer T WHERE T.RecordNumber = D.RecordNumber "
                              "AND T.LineNumber = D.LineNumber AND T.Status = 'P') ");
    // The ORDER BY keeps each row's position equal to its movement's position within each side.
    // The catch block moves back to a row by that position.
    db::Recordset lines =
        posting.connection().open(sql + QStringLiteral("ORDER BY D.LineNumber"), {transfer.recordNumber});
    std::vector<TransferSide> sides = {
        {QStringLiteral("WD"), transfer.sourceLocationID.trimmed(), transfer.targetLocationID.trimmed()}};
    if (transfer.reachesTarget)
        sides.push_back({QStringLiteral("RT"), transfer.targetLocationID.trimmed(), transfer.sourceLocationID.trimmed()});
    std::vector<ledger::Movement> movements;
    // Sides are the outer loop and lines the inner one, so a movement's index is side × lineCount
    // + row. With three lines and a target, indices 0–2 are WD and 3–5 are RT, and index 4 is the
    // second line's RT movement.
    for (const TransferSide& side : sides)
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const QString item = lines.text(QStringLiteral("ItemID")).trimmed();
            // This check runs on the first side's pass, before anything is posted, so one unknown
            // item stops the whole transfer.
            if (lines.text(QStringLiteral("OnFile")).isEmpty())
                throw inv::Error(-1, kSource, QStringLiteral("Line %1: item %2 is not on file.")
                                                  .arg(lines.integer(QStringLiteral("LineNumber"))).arg(item));
            ledger::Movement movement;
            movement.locationID = side.locationID;
            movement.itemID = item;
            movement.summaryCode = side.summaryCode;
            movement.quantity = lines.decimal(QStringLiteral("Quantity"));
            // Both sides are priced at the master's average cost, not at any cost stored on the
            // withdrawal line.
            movement.netCost = lines.decimal(QStringLiteral("AverageCost"));
            movement.refNum = transfer.documentNumber.trimmed();
            movement.expiry = lines.dateTime(QStringLiteral("ExpiryDate"));
            movement.targetLocationID = side.otherLocation;
            // Rounded half to even at five places: 3 × 1.234567 = 3.703701 stays as it is, while a
            // quantity of 1 at 0.000025 gives 0.00002.
            movement.amount = (movement.quantity * movement.netCost).roundedHalfEven(5);
            movements.push_back(movement);
        }
    // post either writes every movement or throws an EntryFailure that names the index of the
    // movement it could not write.
    try {
        posting.post(movements);
    } catch (const ledger::EntryFailure& failure) {
        const int lineCount = lines.recordCount();
        // The index modulo the line count finds the row: with three lines, failure index 4 moves
        // to row 1, the second line.
        lines.moveTo(int(failure.index()) % lineCount);
        // An index below the line count belongs to the WD side and any higher one to the RT side.
        // The failure's number and kind are passed on unchanged.
        throw inv::Error(failure.number(), kSource,
                         QStringLiteral("Line %1 (item %2) could not be %3: %4")
                             .arg(lines.integer(QStringLiteral("LineNumber")))
                             .arg(lines.text(QStringLiteral("ItemID")).trimmed(),
                                  int(failure.index()) < lineCount ? QStringLiteral("taken out of the source")
                                                                   : QStringLiteral("put into the target"),
                                  failure.description()),
                         failure.kind());
    }
}

// A tag is joined to the line it names, never by its item: one item may stand on several lines,
// each converted once. Each conversion moves the receiving item's average cost from where the
// one before left it: rows in an order the plan chose would post other figures on another run.
std::vector<TaggedConversion> sp_Inv_GetWDTransDetails(db::Connection& connection, qint64 recordNumber) {
    // Tags already posted ('P') are left out. A blank receiving item falls back to
    // tbInvent.TransCode of the source item at the target location, and blank locations fall back
    // to the withdrawal header. When the tag has no QtyReceived, it is the line quantity times the
    // source item's packing, or 1 when there is none: 2 units at a packing of 100 give 200.
    // Requiring D.ItemID = T.SourceItem drops a tag whose line now holds another item.
    return taggedConversions(connection.open(
        QStringLiteral(
            "SELECT D.LineNumber, T.SourceItem, "
            "COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode, '') AS ReceivingItem, "
            "COALESCE(NULLIF(TRIM(T.SourceLocation), ''), H.LocationID) AS SourceLocation, "
            "CAST(T.RecordNumber AS VARCHAR(20)) AS DocumentNo, COALESCE(T.TransDate, H.TransDate) AS TransDate, "
            "COALESCE(D.Quantity, 0) AS QtyTransferred, "
            "COALESCE(T.QtyReceived, COALESCE(D.Quantity, 0) * COALESCE(S.Packing, 1)) AS QtyReceived, "
            "COALESCE(S.AverageCost, 0) AS AveCostSource, COALESCE(S.ListCost, 0) AS ListCostSource, "
            "COALESCE(R.ListCost, 0) AS ListCostRec, COALESCE(R.AverageCost, 0) AS AveCostRec, "
            "COALESCE(T.UserID, '') AS UserID, "
            "COALESCE(NULLIF(TRIM(T.TargetLocation), ''), H.TargetLocationID) AS TargetLocation "
            "FROM tbinvWDItemTransfer T "
            "JOIN tbInvWithdrawHeader H ON H.RecordNumber = T.RecordNumber "
            "JOIN tbInvWithdrawDetails D ON D.RecordNumber = T.RecordNumber AND D.LineNumber = T.LineNumber "
            "AND D.ItemID = T.SourceItem "
            "LEFT OUTER JOIN tbInvMaster S ON S.ItemID = T.SourceItem "
            "LEFT OUTER JOIN tbInvent I ON I.ItemID = T.SourceItem "
            "AND I.LocationID = COALESCE(NULLIF(TRIM(T.TargetLocation), ''), H.TargetLocationID) "
            "LEFT OUTER JOIN tbInvMaster R ON R.ItemID = COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode) "
            "WHERE T.RecordNumber = ? AND COALESCE(T.Status, '') <> 'P' "
            "ORDER BY D.LineNumber"),
        {recordNumber}));
}

// Builds one ledger::Conversion per entry, in entry order, at the target location, and hands them
// all to ledger::convertItems. Each conversion carries, in before, a WD movement of the source
// item out of the source and an RT movement into the target, both of quantityTaken at
// averageCostSource. Unlike in sp_Inv_Insert_Withdrawal, the RT side is always written.
void sp_Inv_WithdrawalPosting_Auto(ledger::MovementPosting& posting, const QString& documentNumber,
                                   const std::vector<TransferConversionEntry>& entries) {
    // Trimmed once, the same reference goes on each conversion and on both of its movements.
    const QString refNum = documentNumber.trimmed();
    std::vector<ledger::Conversion> conversions;
    for (const TransferConversionEntry& entry : entries) {
        const QString sourceItem = entry.sourceItem.trimmed();
        const QString source = entry.sourceLocationID.trimmed();
        const QString target = entry.targetLocationID.trimmed();
        // locationID is the target, so the source item is converted where it arrives.
        ledger::Conversion conversion{.sourceItem = sourceItem,
                                      .receivingItem = entry.receivingItem.trimmed(),
                                      .locationID = target,
                                      .documentNumber = refNum,
                                      .quantityOut = entry.quantityTaken,
                                      .quantityIn = entry.quantityReceived,
                                      .averageCostSource = entry.averageCostSource,
                                      .listCostReceiving = entry.listCostReceiving};
        // The order is fixed: WD out of the source toward the target, then RT into the target from
        // the source.
        for (const auto& [code, location, other] :
             {std::tuple{QStringLiteral("WD"), source, target}, std::tuple{QStringLiteral("RT"), target, source}}) {
            ledger::Movement movement;
            movement.locationID = location;
            movement.itemID = sourceItem;
            movement.summaryCode = code;
            movement.quantity = entry.quantityTaken;
            movement.netCost = entry.averageCostSource;
            movement.refNum = refNum;
            movement.targetLocationID = other;
            // The same half-to-even rounding at five places as in sp_Inv_Insert_Withdrawal, so
            // both routes price a line alike.
            movement.amount = (entry.quantityTaken * entry.averageCostSource).roundedHalfEven(5);
            conversion.before.push_back(movement);
        }
        conversions.push_back(conversion);
    }
    ledger::convertItems(posting, conversions);
}

}  // namespace database
