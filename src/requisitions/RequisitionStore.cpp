#include "requisitions/RequisitionStore.h"

#include "database/procedures/ShellProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

#include <algorithm>

namespace requisitions {

namespace {

const QString kSource = QStringLiteral("Purchase Requisition");
const QString kModule = QStringLiteral("Inventory");

}  // namespace

std::optional<Requisition> loadRequisition(db::Connection& connection, qint64 recordNumber) {
    std::optional<database::RIVHeader> header = database::sp_Inv_SearchRIVHeader(connection, recordNumber);
    if (!header)
        return std::nullopt;
    Requisition requisition{*header, {}};
    for (const database::RIVLine& stored : database::sp_Inv_SearchRIVDetails(connection, recordNumber))
        requisition.lines.push_back(RequisitionLine{stored, {}, {}});
    return requisition;
}

SavedRequisition saveRequisition(db::Connection& connection, const Requisition& requisition,
                                 const QString& employeeCode, const QString& auditText) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::Requisition);
    database::RIVHeader header = requisition.header;
    header.userID = employeeCode;
    SavedRequisition saved{header.recordNumber, header.rivNumber};
    if (header.recordNumber == 0) {
        const database::SavedRIVHeader created = database::sp_Inv_SaveRIVHeader_New(connection, header);
        saved = {created.recordNumber, created.rivNumber};
    } else if (!database::sp_Inv_SaveEditRIVHeader_New(connection, header)) {
        throw inv::Error(-1, kSource,
                         QStringLiteral("R.I.V. # %1 has been deleted meanwhile and can no longer be saved.")
                             .arg(header.rivNumber));
    }
    // New lines are numbered after every line the requisition ever had, so that an order line
    // never comes to name another line than the one it was made from.
    qint64 nextSequence = db::nextNumber(connection, QStringLiteral("tbInvRIVDetails"),
                                         QStringLiteral("SequenceNumber"), QStringLiteral("RecordNumber = ?"),
                                         {saved.recordNumber});
    for (const RequisitionLine& line : requisition.lines)
        nextSequence = std::max(nextSequence, line.sequenceNumber + 1);
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {saved.recordNumber});
    for (RequisitionLine line : requisition.lines) {
        if (line.isEmpty())
            continue;
        if (line.sequenceNumber == 0)
            line.sequenceNumber = nextSequence++;
        database::sp_Inv_SaveRIVDetails(connection, saved.recordNumber, line);
    }
    database::sp_Inv_SaveUserLog(connection, employeeCode, kModule, auditText + saved.rivNumber);
    transaction.commit();
    return saved;
}

DeleteOutcome deleteRequisition(db::Connection& connection, qint64 recordNumber, const QString& employeeCode) {
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::Requisition);
    database::requireRight(connection, database::Right::DeleteRequisition);
    // Claims the requisition first, so that a save or a delete elsewhere waits for this one.
    const QString number =
        connection
            .scalar(QStringLiteral("SELECT RIVNumber FROM tbInvRIVHeader WHERE RecordNumber = ?"), {recordNumber})
            .toString();
    if (connection.execute(QStringLiteral("UPDATE tbInvRIVHeader SET RecordNumber = RecordNumber WHERE RecordNumber = ?"),
                           {recordNumber}) == 0)
        return DeleteOutcome::Missing;
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RIVRecordNumber = ?"),
                          {recordNumber})
            .toLongLong() > 0)
        return DeleteOutcome::OnOrder;
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbInvRIVHeader WHERE RecordNumber = ?"), {recordNumber});
    database::sp_Inv_SaveUserLog(connection, employeeCode, kModule, QStringLiteral("Deleted RIV : RIVnumber = ") + number);
    transaction.commit();
    return DeleteOutcome::Deleted;
}

}  // namespace requisitions
