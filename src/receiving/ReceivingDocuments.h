#pragma once

#include "database/documents/DocumentHeader.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"

#include <QString>

namespace receiving {

// The register's work on the open receiving reports ("PU") and returns ("RS") of tbInvRRHeader,
// apart from posting (ReceivingPosting.h).

// The open documents of a kind at the user's locations that have at least one line, in the
// register's eleven columns (RecordNumber, Location, SupplierName, "Doc. #", "Trans. Date",
// "Total Cost", SupplierID, "PO/Inv#", Remarks, PORecordNumber, PU_ID) and the stamp of their
// first save (FirstSaveStamp), by location, supplier and document number. Unless the department access flag is "A", only locations of that
// inventory type are listed. Only the open documents' lines are summed, so the list costs what
// is open, not the whole history.
db::Query openDocumentsQuery(const QString& summaryCode, const QString& userID, const QString& deptAccess);
db::Recordset openDocuments(db::Connection& connection, const QString& summaryCode,
                            const QString& userID, const QString& deptAccess);

// The right that saves, posts and deletes a document of the summary code: Return to Supplier
// for a return ("RS"), Purchase Recording for the rest.
database::Right documentRight(const QString& summaryCode);

// Deletes an open document in one transaction, when the user holds its right: its header (only while it is still open, which
// the database checks), the purchase-order lines it held (released, OrderLineStates.h), its
// lines and its conversion tags. A document posted or deleted meanwhile is left alone; the
// result says which.
database::DeleteResult deleteOpenDocument(db::Connection& connection, const database::DocumentKey& document);

}  // namespace receiving
