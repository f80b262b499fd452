/*
 * Finds a supplier's receiving report or return by document number in tbInvRRHeader and returns
 * the record number and first save stamp that identify it.
 */
#include "receiving/PrintedDocuments.h"

#include "platform/db/Connection.h"

namespace receiving {

std::optional<database::DocumentKey> findSupplierDocument(db::Connection& connection, const QString& documentNumber,
                                                          const QString& supplierID, const QString& summaryCode) {
    // Only "PU" is searched as itself; any other code, including an empty one, is searched as
    // "RS".
    const QString code = summaryCode == QLatin1String("PU") ? summaryCode : QStringLiteral("RS");
    // Rows whose CorrectionEntry is null or 0 sort ahead of the others, then by lowest record
    // number, and LIMIT 1 keeps the first.
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT RecordNumber, FirstSaveStamp FROM tbInvRRHeader WHERE TransNum = ? AND SupplierID = ? "
                       "AND SummaryCode = ? ORDER BY COALESCE(CorrectionEntry, 0), RecordNumber LIMIT 1"),
        {documentNumber.trimmed(), supplierID.trimmed(), code});
    if (rows.isEmpty())
        return std::nullopt;
    return database::DocumentKey(rows.integer(QStringLiteral("RecordNumber")),
                                 rows.integer(QStringLiteral("FirstSaveStamp")));
}

}  // namespace receiving
