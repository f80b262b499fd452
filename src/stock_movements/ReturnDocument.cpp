/*
 * Reads and saves supplier returns, the "RS" rows of tbInvRRHeader and tbInvRRDetails. A load
 * reads the header and its save stamp, then the lines, then checks that the very document is still
 * on file. A save runs as one retried transaction in a fixed order: check the user's right, hold
 * the invoice, stamp and update an existing open header, hold the lines against ReturnLimits,
 * insert a new header if needed, then replace all detail lines. For a correction entry the stored
 * quantities and totals are negated.
 */
#include "stock_movements/ReturnDocument.h"

#include "database/documents/DocumentHeader.h"
#include "database/numbering/DocumentNumbers.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "platform/db/Statement.h"

#include <map>

namespace stock_movements {

namespace {

// The table name given to the save-stamp and on-file helpers.
const QString kHeaderTable = QStringLiteral("tbInvRRHeader");

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

// An invalid date, meaning no expiry, binds a typed null QDateTime so the column receives NULL. A
// valid date binds midnight of that day.
QVariant boundDate(const QDate& date) {
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A copy is changed, since the argument is const; "Joe's" is stored as "Joe`s".
QString storedRemarks(const QString& remarks) {
    return QString(remarks).replace(QLatin1Char('\''), QLatin1Char('`'));
}

// Saves against one invoice wait for each other until commit, so that what one counts as
// returned cannot change under it (SQLite's write transaction already serialises them).
void holdInvoice(db::Connection& connection, const ReturnHeader& header) {
    // An empty lock name means the dialect offers no named lock, and nothing is taken. The key is
    // built from the trimmed supplier, location and invoice, so padding in the typed values cannot
    // give two names for one invoice.
    const QString lock = connection.dialect().lockName();
    if (!lock.isEmpty())
        connection.open(lock, {QStringLiteral("tbinvrrheader.return.%1/%2/%3")
                                   .arg(header.supplierID.trimmed(), header.locationID.trimmed(),
                                        header.invoiceNumber.trimmed())});
}

// Only an open return matches: an "RS" row of that record number whose Status is empty or NULL.
// Zero affected rows gives false, which saveReturn reports as AlreadyPosted.
bool updateOpenHeader(db::Connection& connection, const ReturnHeader& header) {
    return connection.execute(
               QStringLiteral("UPDATE tbInvRRHeader SET LocationID = ?, SupplierID = ?, TransDate = ?, "
                              "TransNum = ?, PONumber = ?, CorrectionEntry = ?, Remarks = ? "
                              "WHERE RecordNumber = ? AND SummaryCode = 'RS' AND COALESCE(Status, '') = ''"),
               {header.locationID, header.supplierID, header.transDate, header.documentNumber,
                header.invoiceNumber, header.correctionEntry ? 1 : 0, storedRemarks(header.remarks),
                header.recordNumber}) > 0;
}

// Status is not set, so the new return starts open and updateOpenHeader can change it later.
qint64 insertHeader(db::Connection& connection, const ReturnHeader& header) {
    const qint64 recordNumber = database::newReceivingRecordNumber(connection);
    connection.execute(
        QStringLiteral("INSERT INTO tbInvRRHeader (SummaryCode, RecordNumber, LocationID, SupplierID, "
                       "TransDate, TransNum, PONumber, CorrectionEntry, Remarks) "
                       "VALUES ('RS', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {recordNumber, header.locationID, header.supplierID, header.transDate, header.documentNumber,
         header.invoiceNumber, header.correctionEntry ? 1 : 0, storedRemarks(header.remarks)});
    return recordNumber;
}

// The first item whose quantity over the lines exceeds what may be returned of it.
std::optional<OverReturn> firstOverReturn(db::Connection& connection, const ReturnHeader& header,
                                          const std::vector<ReturnLine>& lines, qint64 ownRecord) {
    // Quantities are summed per trimmed item, so lines of one item with different lots are checked
    // together. std::map visits items in key order, so the item reported is the smallest ID that
    // exceeds its limit.
    std::map<QString, inv::Decimal> entered;
    for (const ReturnLine& line : lines)
        entered[line.itemID.trimmed()] += line.quantity;
    for (const auto& [itemID, quantity] : entered) {
        const ReturnFigures figures = returnFigures(
            connection, {header.supplierID, header.locationID, header.invoiceNumber, itemID},
            ownRecord, header.correctionEntry);
        // Example: received 10, returned 4, and lines of 3 and 4 give 7, which is above 6, so the
        // item is reported.
        if (quantity > returnable(figures, header.correctionEntry))
            return OverReturn{itemID, quantity, figures};
    }
    return std::nullopt;
}

void insertLines(db::Connection& connection, qint64 recordNumber, const std::vector<ReturnLine>& lines,
                 bool correction) {
    // For a correction, quantity 5 and total 12.50 are stored as -5 and -12.50. The unit cost
    // stays positive.
    const inv::Decimal sign(correction ? -1 : 1);
    db::Statement insert(connection,
                         QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID, "
                                        "Quantity, NetCost, ExpirationDate, LotNumber, TotalNetCost) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Lines are numbered from 1 in the order given; loadReturnLines reads them back by this
    // number.
    int lineNumber = 0;
    for (const ReturnLine& line : lines)
        insert.execute({recordNumber, ++lineNumber, line.itemID.trimmed(), bound(line.quantity * sign),
                        bound(line.netCost), boundDate(line.expiry), line.lotNumber,
                        bound(line.total * sign)});
}

}  // namespace

std::optional<ReturnHeader> loadReturnHeader(db::Connection& connection, qint64 recordNumber) {
    // The stamp is read before the row, so it never describes a later state than the row read with
    // it.
    const database::SaveStamp saveStamp = database::saveStamp(connection, kHeaderTable, recordNumber);
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT H.RecordNumber, H.LocationID, L.Location, H.SupplierID, S.SupplierName, "
                       "H.TransDate, COALESCE(H.TransNum, '') AS TransNum, H.PONumber, "
                       "COALESCE(H.CorrectionEntry, 0) AS CorrectionEntry, H.Remarks "
                       "FROM tbInvRRHeader H "
                       "LEFT JOIN tbInvLocation L ON L.LocationID = H.LocationID "
                       "LEFT JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
                       "WHERE H.RecordNumber = ?"),
        {recordNumber});
    if (row.isEmpty())
        return std::nullopt;
    ReturnHeader header;
    header.recordNumber = row.integer(QStringLiteral("RecordNumber"));
    header.locationID = row.text(QStringLiteral("LocationID"));
    header.locationName = row.text(QStringLiteral("Location"));
    header.supplierID = row.text(QStringLiteral("SupplierID"));
    header.supplierName = row.text(QStringLiteral("SupplierName"));
    header.transDate = row.dateTime(QStringLiteral("TransDate"));
    header.documentNumber = row.text(QStringLiteral("TransNum"));
    header.invoiceNumber = row.text(QStringLiteral("PONumber"));
    // The COALESCE calls in the query make a NULL CorrectionEntry read as false and a NULL
    // TransNum read as empty.
    header.correctionEntry = row.flag(QStringLiteral("CorrectionEntry"));
    header.remarks = row.text(QStringLiteral("Remarks"));
    header.saveStamp = saveStamp;
    return header;
}

std::vector<ReturnLine> loadReturnLines(db::Connection& connection, qint64 recordNumber) {
    // A line whose item left the product master is still shown, so that saving again keeps it.
    db::Recordset rows = connection.open(
        QStringLiteral("SELECT D.ItemID, M.ItemName, M.ItemDesc, ABS(D.NetCost) AS NetCost, "
                       "ABS(D.Quantity) AS Quantity, D.ExpirationDate, D.LotNumber "
                       "FROM tbInvRRDetails D LEFT JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                       "WHERE D.RecordNumber = ? ORDER BY D.LineNumber"),
        {recordNumber});
    std::vector<ReturnLine> lines;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ReturnLine line;
        line.itemID = rows.text(QStringLiteral("ItemID"));
        // A NULL ItemName means the LEFT JOIN found no master row; the description then stays
        // empty.
        if (!rows.isNull(QStringLiteral("ItemName")))
            line.description =
                rows.text(QStringLiteral("ItemName")) + QLatin1Char(' ') + rows.text(QStringLiteral("ItemDesc"));
        // The query's ABS undoes the negative sign stored for corrections. Example: cost 1.23456
        // and quantity 3 give netCost 1.2346 and total 3.7038, rounded to 3.70.
        line.netCost = rows.decimal(QStringLiteral("NetCost")).roundedHalfAwayFromZero(4);
        line.quantity = rows.decimal(QStringLiteral("Quantity"));
        line.total = (line.quantity * line.netCost).roundedHalfAwayFromZero(2);
        line.expiry = rows.date(QStringLiteral("ExpirationDate"));
        line.lotNumber = rows.text(QStringLiteral("LotNumber"));
        lines.push_back(line);
    }
    return lines;
}

std::optional<StoredReturn> loadReturn(db::Connection& connection, const database::DocumentKey& document) {
    // The on-file check comes after both reads, so a return replaced under the same number while
    // they ran is not handed back.
    std::optional<ReturnHeader> header = loadReturnHeader(connection, document.recordNumber);
    if (!header)
        return std::nullopt;
    std::vector<ReturnLine> lines = loadReturnLines(connection, document.recordNumber);
    if (!database::documentOnFile(connection, kHeaderTable, document))
        return std::nullopt;
    return StoredReturn{std::move(*header), std::move(lines)};
}

SaveOutcome saveReturn(db::Connection& connection, const ReturnHeader& header,
                       const std::vector<ReturnLine>& lines) {
    // retryOnConflict runs the whole lambda again on a conflict and returns the lambda's value, so
    // each pass repeats every check with fresh data.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // The right is checked inside the transaction, before anything is written.
        database::requireRight(connection, database::Right::ReturnToSupplier);
        // The invoice is held before any figures are read, so two saves against one invoice cannot
        // both pass the over-return check on the same counts.
        holdInvoice(connection, header);
        SaveOutcome outcome;
        qint64 recordNumber = 0;
        // An existing return is stamped first, so a return deleted or saved elsewhere since it was
        // read is refused before its header is touched.
        if (header.recordNumber > 0) {
            const std::optional<database::SaveStamp> stamp = database::stampSave(
                connection, kHeaderTable, header.recordNumber, header.saveStamp, QStringLiteral("Return To Supplier"),
                QStringLiteral("Return # %1").arg(header.documentNumber.trimmed()));
            if (!stamp)
                return SaveOutcome{.result = SaveResult::NoLongerOnFile, .recordNumber = header.recordNumber};
            if (!updateOpenHeader(connection, header))
                return SaveOutcome{.result = SaveResult::AlreadyPosted, .recordNumber = header.recordNumber};
            recordNumber = header.recordNumber;
            outcome.saveStamp = *stamp;
        }
        // For a new return recordNumber is still 0, so no stored return is left out. For an
        // existing one its own stored lines are left out, because they are about to be replaced.
        if (const auto over = firstOverReturn(connection, header, lines, recordNumber))
            return SaveOutcome{.result = SaveResult::OverReturned, .recordNumber = header.recordNumber,
                               .overReturn = *over};
        // The new header is inserted only after the check passes, so a refused new return takes no
        // record number.
        if (recordNumber == 0) {
            recordNumber = insertHeader(connection, header);
            outcome.saveStamp = database::stampNewDocument(connection, kHeaderTable, recordNumber);
        }
        // All earlier lines are deleted and the given lines written in their place. For a new
        // return the delete finds nothing.
        connection.execute(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {recordNumber});
        insertLines(connection, recordNumber, lines, header.correctionEntry);
        transaction.commit();
        // result keeps its default, Saved.
        outcome.recordNumber = recordNumber;
        return outcome;
    });
}

}  // namespace stock_movements
