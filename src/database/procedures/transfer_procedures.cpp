#include "database/ledger/MovementPosting.h"
#include "database/procedures/EmployeeName.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

#include <tuple>
#include <vector>

namespace database {

namespace {

const QString kSource = QStringLiteral("Transfer");

// (one text, which the register and the picker leave empty): the department requests still
// waiting at every location, oldest first. The first column is the request's number, by which
// the picker hands it on.
db::Recordset listOfWithdrawalRequest(db::Connection& connection, const QVariantList&) {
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

// A date argument handed over as a date (the posting passes its date so).
QDateTime dateArgument(const QVariant& value) {
    const QDateTime date = db::normalisedValue(value).toDateTime();
    if (!date.isValid())
        throw inv::Error(-1, kSource, QStringLiteral("'%1' is not a date.").arg(value.toString()));
    return date;
}

// Which side of a transfer a line's movement is written at.
struct TransferSide {
    QString summaryCode;    // "WD" out of the source, "RT" into the target
    QString locationID;     // where the stock moves
    QString otherLocation;  // the stock card's other party
};

// Writes a movement for each line of the transfer at one side, in line order, at the item's
// average cost (a transfer moves stock between locations, not its cost). With
// passOverConverted, lines whose conversion has already moved them are left out.
void postTransferLines(db::Connection& connection, qint64 record, const QDateTime& date, const QString& userID,
                       const QString& refNum, const TransferSide& side, bool passOverConverted) {
    QString sql = QStringLiteral("SELECT D.LineNumber, D.ItemID, M.ItemID AS OnFile, COALESCE(D.Quantity, 0) AS Quantity, "
                                 "D.ExpiryDate, COALESCE(M.AverageCost, 0) AS AverageCost "
                                 "FROM tbInvWithdrawDetails D LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                                 "WHERE D.RecordNumber = ? ");
    if (passOverConverted)
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tbinvWDItemTransfer T WHERE T.RecordNumber = D.RecordNumber "
                              "AND T.SourceItem = D.ItemID AND T.Status = 'P') ");
    db::Recordset lines = connection.open(sql + QStringLiteral("ORDER BY D.LineNumber"), {record});
    ledger::MovementPosting posting(connection, date, userID);
    std::vector<ledger::StockKey> keys;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        keys.push_back({lines.text(QStringLiteral("ItemID")).trimmed(), side.locationID});
    posting.lock(keys);
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const QString item = lines.text(QStringLiteral("ItemID")).trimmed();
        if (lines.text(QStringLiteral("OnFile")).isEmpty())
            throw inv::Error(-1, kSource, QStringLiteral("Line %1: item %2 is not on file.")
                                              .arg(lines.integer(QStringLiteral("LineNumber"))).arg(item));
        ledger::Movement movement;
        movement.locationID = side.locationID;
        movement.itemID = item;
        movement.summaryCode = side.summaryCode;
        movement.quantity = lines.decimal(QStringLiteral("Quantity"));
        movement.netCost = lines.decimal(QStringLiteral("AverageCost"));
        movement.refNum = refNum;
        movement.expiry = lines.dateTime(QStringLiteral("ExpiryDate"));
        movement.targetLocationID = side.otherLocation;
        movement.amount = (movement.quantity * movement.netCost).roundedHalfEven(5);
        posting.post(movement);
    }
}

// (source, target, date, document number, user, record number, "0" after conversions): the
// transfer's lines leave the source.
db::Recordset insertWithdrawalWD(db::Connection& connection, const QVariantList& args) {
    const QString source = args.value(0).toString().trimmed();
    const QString target = args.value(1).toString().trimmed();
    postTransferLines(connection, args.value(5).toLongLong(), dateArgument(args.value(2)),
                      args.value(4).toString().trimmed(), args.value(3).toString().trimmed(),
                      {QStringLiteral("WD"), source, target}, args.value(6).toString().trimmed() == QLatin1String("0"));
    return {};
}

// (date, target, source, user, document number, record number, "0" after conversions): the
// transfer's lines reach a target that keeps stock.
db::Recordset insertWithdrawalRT(db::Connection& connection, const QVariantList& args) {
    const QString target = args.value(1).toString().trimmed();
    const QString source = args.value(2).toString().trimmed();
    postTransferLines(connection, args.value(5).toLongLong(), dateArgument(args.value(0)),
                      args.value(3).toString().trimmed(), args.value(4).toString().trimmed(),
                      {QStringLiteral("RT"), target, source}, args.value(6).toString().trimmed() == QLatin1String("0"));
    return {};
}

// (record number): the conversions still to run for the transfer's tagged lines, one row per
// tag not yet converted whose line is on the transfer. The receiving item is the tag's, else the
// item the line's item converts into at the target (tbInvent.TransCode); the quantity taken is
// the line's; the quantity received is the tag's, else the quantity taken times the item's
// packing (boxes into pieces). Costs as they stand: the average costs of both items, the list
// costs of the source and of the receiving item.
db::Recordset getWDTransDetails(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral(
            "SELECT T.SourceItem, COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode, '') AS ReceivingItem, "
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
            "JOIN tbInvWithdrawDetails D ON D.RecordNumber = T.RecordNumber AND D.ItemID = T.SourceItem "
            "LEFT OUTER JOIN tbInvMaster S ON S.ItemID = T.SourceItem "
            "LEFT OUTER JOIN tbInvent I ON I.ItemID = T.SourceItem "
            "AND I.LocationID = COALESCE(NULLIF(TRIM(T.TargetLocation), ''), H.TargetLocationID) "
            "LEFT OUTER JOIN tbInvMaster R ON R.ItemID = COALESCE(NULLIF(TRIM(T.ReceivingItem), ''), I.TransCode) "
            "WHERE T.RecordNumber = ? AND COALESCE(T.Status, '') <> 'P' "
            "ORDER BY T.SourceItem"),
        {args.value(0).toLongLong()});
}

// (source item, receiving item, source, record number, date, quantity taken, quantity received,
// average cost of the source item, of the receiving item, list cost of the source item, of the
// receiving item, user, target): one tagged line moved whole. The source item leaves the source
// and reaches the target at its average cost, as any transfer line, and there becomes the
// receiving item through the conversion core (sp_Inv_Update_ItemToItemWithdrawal_Auto), under
// the transfer's number.
db::Recordset withdrawalPostingAuto(db::Connection& connection, const QVariantList& args) {
    const qint64 record = args.value(3).toString().trimmed().toLongLong();
    const QString refNum =
        connection.scalar(QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = ?"), {record})
            .toString()
            .trimmed();
    const QString sourceItem = args.value(0).toString().trimmed();
    const QString source = args.value(2).toString().trimmed();
    const QString target = args.value(12).toString().trimmed();
    const QString userID = args.value(11).toString().trimmed();
    const QDateTime date = dateArgument(args.value(4));
    const inv::Decimal quantity = db::field::decimal(args.value(5));
    const inv::Decimal cost = db::field::decimal(args.value(7));

    ledger::MovementPosting posting(connection, date, userID);
    posting.lock({{sourceItem, source}, {sourceItem, target}});
    for (const auto& [code, location, other] :
         {std::tuple{QStringLiteral("WD"), source, target}, std::tuple{QStringLiteral("RT"), target, source}}) {
        ledger::Movement movement;
        movement.locationID = location;
        movement.itemID = sourceItem;
        movement.summaryCode = code;
        movement.quantity = quantity;
        movement.netCost = cost;
        movement.refNum = refNum;
        movement.targetLocationID = other;
        movement.amount = (quantity * cost).roundedHalfEven(5);
        posting.post(movement);
    }
    QVariantList conversion = args.mid(0, 12);
    conversion[2] = target;
    conversion[3] = refNum;
    connection.call(QStringLiteral("sp_Inv_Update_ItemToItemWithdrawal_Auto"), conversion);
    return {};
}

}  // namespace

void registerTransferProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_ListofWithdrawalRequest"), listOfWithdrawalRequest);
    registry.add(QStringLiteral("sp_Inv_Insert_Withdrawal_WD"), insertWithdrawalWD);
    registry.add(QStringLiteral("sp_Inv_Insert_Withdrawal_RT"), insertWithdrawalRT);
    registry.add(QStringLiteral("sp_Inv_GetWDTransDetails"), getWDTransDetails);
    registry.add(QStringLiteral("sp_Inv_WithdrawalPosting_Auto"), withdrawalPostingAuto);
}

}  // namespace database
