#pragma once

#include "database/documents/DocumentHeader.h"
#include "requisitions/RequisitionLine.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace requisitions {

// A requisition as its entry window saves and loads it.
struct Requisition {
    database::RIVHeader header;  // recordNumber 0: a new requisition
    std::vector<RequisitionLine> lines;
    database::SaveStamp saveStamp{};  // its save stamp when it was read or last saved here
};

// The stored requisition a register or a window names; nothing when that very requisition is no
// longer on file (DocumentHeader.h: documentOnFile), whoever holds its number now.
std::optional<Requisition> loadRequisition(db::Connection& connection, const database::DocumentKey& requisition);

struct SavedRequisition {
    qint64 recordNumber = 0;
    QString rivNumber;
    database::SaveStamp saveStamp{};
};

// Saves the requisition in one transaction, with the user's requisition right checked inside it:
// a new one takes its record and R.I.V. numbers, a stored one keeps them (and is refused when it
// was deleted, or saved elsewhere since it was read, meanwhile: DocumentHeader.h, stampSave); its lines replace the stored ones, the empty lines left out. A line
// keeps the sequence number that order lines may name; a new line takes a number no line of the
// requisition had before. A line that an order line names is never removed, its item never
// changed and its quantity never lowered below what is on order: such a save is refused with a
// message naming the line and every order that holds it. A line kept as it stands or raised is
// saved, even where orders hold more of it than it asks for. The audit row, auditText followed by the R.I.V. number,
// is written in the same transaction. A failure leaves the stored requisition as it was.
SavedRequisition saveRequisition(db::Connection& connection, const Requisition& requisition,
                                 const QString& employeeCode, const QString& auditText);

enum class DeleteOutcome { Deleted, OnOrder, Missing };

// Deletes the requisition, header and lines, in one transaction with the requisition and delete
// rights checked inside it, and writes the audit row "Deleted RIV : RIVnumber = " and its number
// there. A requisition that an order line names already ("B" or complete) is kept (OnOrder); one
// no longer on file is Missing.
DeleteOutcome deleteRequisition(db::Connection& connection, const database::DocumentKey& requisition,
                                const QString& employeeCode);

}  // namespace requisitions
