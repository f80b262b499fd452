/*
 * Loads, saves and deletes requisitions, a header in tbInvRIVHeader and its lines in
 * tbInvRIVDetails, and runs each write in one transaction that commits only at its end. A save
 * claims or creates the header and then, for a stored requisition, checks every line that purchase
 * order lines name against the entered lines. Only after that does it drop all stored lines and
 * write the non-empty ones again, each under a kept or newly drawn sequence number. A delete holds
 * the header first and refuses while any order line names the requisition. ordersOfLines only
 * builds the order names that appear in the refusal messages.
 */
#include "requisitions/RequisitionStore.h"

#include "database/documents/DocumentHeader.h"
#include "database/procedures/RequisitionOnOrder.h"
#include "database/procedures/ShellProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace requisitions {

namespace {

// The source given with every error raised here.
const QString kSource = QStringLiteral("Purchase Requisition");
const QString kModule = QStringLiteral("Inventory");
const QString kHeaderTable = QStringLiteral("tbInvRIVHeader");

// The orders that hold each line of the requisition, by its sequence number: "purchase order
// PO-0003", or "purchase orders PO-0003, PO-0005" where several order one line.
std::map<qint64, QString> ordersOfLines(db::Connection& connection, qint64 recordNumber) {
    // The order numbers for each line sequence, kept in order of the order's record number.
    // DISTINCT lists an order once per line, even when it has several details for that line.
    std::map<qint64, QStringList> numbers;
    db::Recordset orders = connection.open(
        QStringLiteral("SELECT DISTINCT P.RIVSequenceNumber, P.RecordNumber, P.PONumber FROM tbInvPODetails P "
                       "WHERE P.RIVRecordNumber = ? AND P.RIVSequenceNumber IS NOT NULL "
                       "ORDER BY P.RIVSequenceNumber, P.RecordNumber"),
        {recordNumber});
    for (orders.moveFirst(); !orders.eof(); orders.moveNext())
        numbers[orders.integer(QStringLiteral("RIVSequenceNumber"))]
            << orders.text(QStringLiteral("PONumber")).trimmed();
    // One order gives the singular wording and two or more the plural, with the numbers joined by
    // ", ".
    std::map<qint64, QString> named;
    for (const auto& [sequence, list] : numbers)
        named[sequence] = (list.size() == 1 ? QStringLiteral("purchase order ") : QStringLiteral("purchase orders ")) +
                          list.join(QStringLiteral(", "));
    return named;
}

// An order line names a requisition line by its sequence number: that line stays, with its item,
// and is not lowered below what is on order. Several orders may hold one line together, more
// than it asks for: the line is then saved as it stands or raised, never lowered. Read inside the
// save's transaction, after the header is claimed, so that an order saved meanwhile on another
// workstation counts.
void refuseChangesToOrderedLines(db::Connection& connection, const Requisition& requisition) {
    // New lines, with sequence 0, cannot be on order, and empty lines count as removed. If two
    // entered lines share a sequence, the later one is the one checked.
    std::map<qint64, const RequisitionLine*> entered;
    for (const RequisitionLine& line : requisition.lines)
        if (!line.isEmpty() && line.sequenceNumber != 0)
            entered[line.sequenceNumber] = &line;
    const std::map<qint64, QString> orders = ordersOfLines(connection, requisition.header.recordNumber);
    db::Recordset stored = connection.open(
        QStringLiteral("SELECT D.SequenceNumber, D.ItemID, COALESCE(D.Description, '') AS Description, "
                       "COALESCE(D.Qty, 0) AS Qty, %1 AS OnOrder "
                       "FROM tbInvRIVDetails D WHERE D.RecordNumber = ? ORDER BY D.SequenceNumber")
            .arg(database::requisitionLineOnOrder()),
        {requisition.header.recordNumber});
    int position = 0;
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        ++position;
        const qint64 sequence = stored.integer(QStringLiteral("SequenceNumber"));
        const auto ordered = orders.find(sequence);
        // A stored line that no order names may be changed or dropped freely.
        if (ordered == orders.end())
            continue;
        const QString named = QStringLiteral("R.I.V. # %1 line %2 (%3)")
                                  .arg(requisition.header.rivNumber)
                                  .arg(position)
                                  .arg(stored.text(QStringLiteral("Description")).trimmed());
        const QString& order = ordered->second;
        const auto found = entered.find(sequence);
        // The line is on order but is no longer entered, because it was deleted or emptied.
        if (found == entered.end())
            throw inv::Error(-1, kSource,
                             QStringLiteral("%1 can not be deleted because it is already on %2.").arg(named, order));
        const RequisitionLine& line = *found->second;
        if (line.itemID.trimmed() != stored.text(QStringLiteral("ItemID")).trimmed())
            throw inv::Error(-1, kSource,
                             QStringLiteral("The item of %1 can not be changed because it is already on %2.")
                                 .arg(named, order));
        const inv::Decimal onOrder = stored.decimal(QStringLiteral("OnOrder"));
        // Refused only when the quantity is below both the stored quantity and what is on order.
        // With 10 stored and 12 on order, 8 is refused and 11 passes. With 10 stored and 6 on
        // order, 8 passes and 5 is refused.
        if (line.qty < stored.decimal(QStringLiteral("Qty")) && line.qty < onOrder)
            throw inv::Error(-1, kSource,
                             QStringLiteral("The quantity of %1 can not be less than %2, the quantity already on %3.")
                                 .arg(named, onOrder.toString(), order));
    }
}

}  // namespace

// The save stamp is read before the header and lines. A save made elsewhere while they are read
// therefore leaves this copy with the older stamp.
std::optional<Requisition> loadRequisition(db::Connection& connection, const database::DocumentKey& requisition) {
    const qint64 recordNumber = requisition.recordNumber;
    const database::SaveStamp saveStamp = database::saveStamp(connection, kHeaderTable, recordNumber);
    std::optional<database::RIVHeader> header = database::sp_Inv_SearchRIVHeader(connection, recordNumber);
    if (!header)
        return std::nullopt;
    // Holds the header, no lines yet, and the stamp just read; the loop below appends the stored
    // lines in the order the procedure returns them.
    Requisition stored{*header, {}, saveStamp};
    for (const database::RIVLine& line : database::sp_Inv_SearchRIVDetails(connection, recordNumber))
        stored.lines.push_back(RequisitionLine{line, {}, {}});
    // Checked after the reads, so a header found under the record number is still returned as
    // nothing when the key's requisition is no longer on file.
    if (!database::documentOnFile(connection, kHeaderTable, requisition))
        return std::nullopt;
    return stored;
}

SavedRequisition saveRequisition(db::Connection& connection, const Requisition& requisition,
                                 const QString& employeeCode, const QString& auditText) {
    db::Transaction transaction(connection);
    // The right is checked inside the transaction, so a refusal throws before anything is written.
    database::requireRight(connection, database::Right::Requisition);
    database::RIVHeader header = requisition.header;
    // The header is always saved under the employee who saves it, whatever userID it was loaded
    // with.
    header.userID = employeeCode;
    SavedRequisition saved{header.recordNumber, header.rivNumber};
    // A record number of 0 means a new requisition. The procedure assigns both numbers, and no
    // order can name its lines yet, so the order check is skipped.
    if (header.recordNumber == 0) {
        const database::SavedRIVHeader created = database::sp_Inv_SaveRIVHeader_New(connection, header);
        saved = {created.recordNumber, created.rivNumber,
                 database::stampNewDocument(connection, kHeaderTable, created.recordNumber)};
    } else {
        const std::optional<database::SaveStamp> stamp =
            database::stampSave(connection, kHeaderTable, header.recordNumber, requisition.saveStamp, kSource,
                                QStringLiteral("R.I.V. # %1").arg(header.rivNumber));
        if (!stamp || !database::sp_Inv_SaveEditRIVHeader_New(connection, header))
            throw inv::Error(-1, kSource, database::deletedMeanwhileText(QStringLiteral("requisition")));
        saved.saveStamp = *stamp;
        // Runs after the header stamp is claimed and before the stored lines are deleted, so a
        // refusal throws while the old lines are still on file.
        refuseChangesToOrderedLines(connection, requisition);
    }
    // New lines are numbered after every line the requisition ever had, so that an order line
    // never comes to name another line than the one it was made from.
    qint64 nextSequence = db::nextNumber(connection, QStringLiteral("tbInvRIVDetails"),
                                         QStringLiteral("SequenceNumber"), QStringLiteral("RecordNumber = ?"),
                                         {saved.recordNumber});
    for (const RequisitionLine& line : requisition.lines)
        nextSequence = std::max(nextSequence, line.sequenceNumber + 1);
    // Every stored line is removed and the entered ones are written back; kept lines carry their
    // old sequence, so order lines still point at them.
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {saved.recordNumber});
    // Each line is copied, so giving it a sequence number leaves the caller's requisition
    // unchanged.
    for (RequisitionLine line : requisition.lines) {
        if (line.isEmpty())
            continue;
        if (line.sequenceNumber == 0)
            line.sequenceNumber = nextSequence++;
        database::sp_Inv_SaveRIVDetails(connection, saved.recordNumber, line);
    }
    // The audit text is joined to the R.I.V. number with no separator; the caller's auditText
    // supplies any spacing.
    database::sp_Inv_SaveUserLog(connection, employeeCode, kModule, auditText + saved.rivNumber);
    transaction.commit();
    // The caller keeps the returned numbers and stamp to make its next save of the same
    // requisition.
    return saved;
}

DeleteOutcome deleteRequisition(db::Connection& connection, const database::DocumentKey& requisition,
                                const QString& employeeCode) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::Requisition);
    database::requireRight(connection, database::Right::DeleteRequisition);
    // Held first, so that a save or a delete elsewhere waits for this one.
    if (!database::holdDocument(connection, kHeaderTable, requisition))
        return DeleteOutcome::Missing;
    const qint64 recordNumber = requisition.recordNumber;
    // Any order detail naming the record, on any of its lines, keeps the whole requisition.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RIVRecordNumber = ?"),
                          {recordNumber})
            .toLongLong() > 0)
        return DeleteOutcome::OnOrder;
    // The number is read before the header is deleted, for the audit row.
    const QString number =
        connection
            .scalar(QStringLiteral("SELECT RIVNumber FROM tbInvRIVHeader WHERE RecordNumber = ?"), {recordNumber})
            .toString();
    // Lines go before their header, all under the hold taken above.
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVHeader WHERE RecordNumber = ?"), {recordNumber});
    database::sp_Inv_SaveUserLog(connection, employeeCode, kModule, QStringLiteral("Deleted RIV : RIVnumber = ") + number);
    transaction.commit();
    return DeleteOutcome::Deleted;
}

}  // namespace requisitions
