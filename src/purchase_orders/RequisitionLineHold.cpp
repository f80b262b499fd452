#include "purchase_orders/RequisitionLineHold.h"

#include "database/procedures/BrandOfGeneric.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <map>
#include <set>
#include <tuple>

namespace purchase_orders {

namespace {

const QString kSource = QStringLiteral("Purchase Order");

// What an order line is ordered for: the requisition line and the items (ordered, and taken
// the requisition line for).
using Link = std::tuple<qint64, qint64, QString, QString>;

Link linkOf(qint64 record, qint64 sequence, const QString& itemID, const QString& rivItemID) {
    return {record, sequence, itemID.trimmed(), rivItemID.trimmed()};
}

std::set<Link> linksHeld(db::Connection& connection, const std::vector<qint64>& holders) {
    std::set<Link> held;
    for (const qint64 holder : holders) {
        if (holder == 0)
            continue;
        db::Recordset lines = connection.open(
            QStringLiteral("SELECT RIVRecordNumber, RIVSequenceNumber, ItemID, RIVItemID FROM tbInvPODetails "
                           "WHERE RecordNumber = ? AND RIVRecordNumber IS NOT NULL"),
            {holder});
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            held.insert(linkOf(lines.integer(QStringLiteral("RIVRecordNumber")),
                               lines.integer(QStringLiteral("RIVSequenceNumber")),
                               lines.text(QStringLiteral("ItemID")), lines.text(QStringLiteral("RIVItemID"))));
    }
    return held;
}

// The item the order line took its requisition line for; a brand may stand for a generic's line.
QString itemTaken(const PurchaseOrderLine& line) {
    return (line.RIVItemID.trimmed().isEmpty() ? line.ItemID : line.RIVItemID).trimmed();
}

// Requisition line D as it stands: its place among the requisition's lines, and whether the
// item (bound twice) is its item or a brand of the generic it is a line of (the code a generic
// line holds, else its item's generic).
const QString kRequisitionLine =
    QStringLiteral(
        "SELECT COALESCE(D.Description, '') AS Description, COALESCE(D.Qty, 0) AS Qty, "
        "(SELECT COUNT(*) FROM tbInvRIVDetails E WHERE E.RecordNumber = D.RecordNumber "
        "AND E.SequenceNumber <= D.SequenceNumber) AS Position, "
        "CASE WHEN TRIM(D.ItemID) = ? OR EXISTS (SELECT 1 FROM tbInvMaster B LEFT OUTER JOIN tbInvent BI "
        "ON BI.ItemID = B.ItemID AND BI.LocationID = H.LocationID WHERE B.ItemID = ? AND %1) "
        "THEN 1 ELSE 0 END AS ItemFits "
        "FROM tbInvRIVDetails D INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber "
        "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
        "WHERE D.RecordNumber = ? AND D.SequenceNumber = ?")
        .arg(database::brandOfGeneric(
            QStringLiteral("NULLIF(CASE WHEN COALESCE(D.Generic, 0) = 1 THEN D.ItemID ELSE M.GenericID END, '')")));

[[noreturn]] void refuse(const PurchaseOrderLine& line, const QString& change) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("R.I.V. # %1 has been changed meanwhile: %2. Take its lines again.")
                         .arg(line.RIVNumber.trimmed(), change));
}

// The requisition is named by the record number and first save the order took its line with.
[[noreturn]] void refuseDeleted(const PurchaseOrderLine& line) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("R.I.V. # %1 was deleted on another workstation meanwhile. Take its lines again.")
                         .arg(line.RIVNumber.trimmed()));
}

void checkTakenLine(db::Connection& connection, const PurchaseOrderLine& line) {
    const QString item = itemTaken(line);
    const db::Recordset found =
        connection.open(kRequisitionLine, {item, item, line.RIVRecordNumber, line.RIVSequenceNumber});
    if (found.isEmpty())
        refuse(line, QStringLiteral("a line of it that this order takes is no longer there"));
    const QString named = QStringLiteral("its line %1 (%2)")
                              .arg(found.integer(QStringLiteral("Position")))
                              .arg(found.text(QStringLiteral("Description")).trimmed());
    if (!found.flag(QStringLiteral("ItemFits")))
        refuse(line, QStringLiteral("%1 asks for another item than %2 now").arg(named, item));
    const inv::Decimal asked = found.decimal(QStringLiteral("Qty"));
    if (asked < line.RIVQuantity)
        refuse(line, QStringLiteral("%1 asks for %2 now instead of %3")
                         .arg(named, asked.toString(), line.RIVQuantity.toString()));
}

}  // namespace

void holdRequisitionLines(db::Connection& connection, const PurchaseOrder& order,
                          const std::vector<qint64>& holders) {
    // Each requisition with a line that names it, by its first save where the line was taken here.
    std::map<qint64, const PurchaseOrderLine*> requisitions;
    for (const PurchaseOrderLine& line : order.lines) {
        if (line.RIVRecordNumber == 0)
            continue;
        const PurchaseOrderLine*& naming = requisitions[line.RIVRecordNumber];
        if (!naming || line.RIVFirstSaveStamp)
            naming = &line;
    }
    const QString lock = connection.dialect().forUpdate();
    for (const auto& [record, line] : requisitions) {
        const database::DocumentKey requisition{record, line->RIVFirstSaveStamp};
        const bool onFile =
            !connection
                 .open(QStringLiteral("SELECT RecordNumber FROM tbInvRIVHeader WHERE %1").arg(requisition.condition()) +
                           lock,
                       requisition.values())
                 .isEmpty();
        if (!onFile && line->RIVFirstSaveStamp)
            refuseDeleted(*line);
    }
    const std::set<Link> held = linksHeld(connection, holders);
    for (const PurchaseOrderLine& line : order.lines) {
        if (line.RIVRecordNumber == 0 || line.RIVSequenceNumber == 0 ||
            held.contains(linkOf(line.RIVRecordNumber, line.RIVSequenceNumber, line.ItemID, line.RIVItemID)))
            continue;
        checkTakenLine(connection, line);
    }
}

}  // namespace purchase_orders
