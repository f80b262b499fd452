#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/db/Connection.h"

#include <QString>

namespace stock_movements {

// The register's work on the open transfers (withdrawals) of tbInvWithdrawHeader, apart from
// posting (TransferPosting.h).

// The open transfers from the user's locations, in the register's eight columns
// (RecordNumber, "Source Location", "Target Location", "Document #", "Trans. Date", LocationId,
// TargetLocationID, Total) and the stamp of their first save (FirstSaveStamp), by source,
// target and document number. Total is the value of the lines whose item is on file, empty when
// there is none. Unless the department access flag is "A", only sources of that inventory type
// are listed.
db::Query openTransfersQuery(const QString& userID, const QString& deptAccess);
db::Recordset openTransfers(db::Connection& connection, const QString& userID, const QString& deptAccess);

// Whether the transfer has any line.
bool hasLines(db::Connection& connection, qint64 recordNumber);

// Deletes an open transfer in one transaction: its header (only while it is still open, which
// the database checks), its lines and its conversion tags. A transfer posted or deleted
// meanwhile is left alone; the result says which.
database::DeleteResult deleteOpenTransfer(db::Connection& connection, const database::DocumentKey& transfer);

}  // namespace stock_movements
