/*
 * Loads a stored transfer or a waiting request into a TransferDocument, and saves a document back.
 * Both loads share documentOf and lineOf; a request comes back with record number 0, so saving
 * inserts it as a new transfer. saveTransfer runs in one transaction that a conflict reruns whole:
 * the right check, the request claim, inserting or updating the header, then rewriting every line.
 * Any refusal throws inv::Error before the commit is reached.
 */
#include "stock_movements/TransferStore.h"

#include "database/procedures/StockMovementProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Retry.h"
#include "platform/db/Statement.h"
#include "stock_movements/TransferDocuments.h"

namespace stock_movements {

namespace {

const QString kSource = QStringLiteral("Stock Transfer");
const QString kHeaderTable = QStringLiteral("tbInvWithdrawHeader");

// Every refusal is an inv::Error from this file's source.
[[noreturn]] void refuse(const QString& text) { throw inv::Error(-1, kSource, text); }

std::optional<inv::Decimal> costOf(const QVariant& stored) {
    // A null stored cost reads as no cost, kept apart from a stored 0.
    if (stored.isNull())
        return std::nullopt;
    return db::field::decimal(stored);
}

TransferLine lineOf(const db::Recordset& rows) {
    TransferLine line;
    line.itemID = rows.text(QStringLiteral("ItemID")).trimmed();
    line.description = rows.text(QStringLiteral("Description"));
    line.quantity = rows.decimal(QStringLiteral("Quantity"));
    line.unitCost = costOf(rows.value(QStringLiteral("UnitCost")));
    // ForRetail is yes unless it is exactly "N" once trimmed, so a blank value reads as yes; isADS
    // and isTrans need exactly "Y".
    line.forRetail = rows.text(QStringLiteral("ForRetail")).trimmed() != QLatin1String("N");
    line.ads = rows.text(QStringLiteral("isADS")).trimmed() == QLatin1String("Y");
    line.expiry = expiryFromStored(rows.dateTime(QStringLiteral("ExpiryDate")));
    line.convert = rows.text(QStringLiteral("isTrans")).trimmed() == QLatin1String("Y");
    return line;
}

// A header row (LocationID, Location, TargetLocationID, TLocation, TransDate, TransNum,
// CorrectionEntry) and its lines as a transfer of that record number.
std::optional<TransferDocument> documentOf(const db::Recordset& header, qint64 recordNumber, db::Recordset lines) {
    // No header row means no document, whatever the lines hold.
    if (header.isEmpty())
        return std::nullopt;
    TransferDocument document;
    // The IDs are trimmed; the names and the number are kept as stored.
    document.header = {.recordNumber = recordNumber,
                       .locationID = header.text(QStringLiteral("LocationID")).trimmed(),
                       .targetLocationID = header.text(QStringLiteral("TargetLocationID")).trimmed(),
                       .locationName = header.text(QStringLiteral("Location")),
                       .targetLocationName = header.text(QStringLiteral("TLocation")),
                       .transDate = header.dateTime(QStringLiteral("TransDate")),
                       .documentNumber = header.text(QStringLiteral("TransNum")),
                       .correctionEntry = header.flag(QStringLiteral("CorrectionEntry"))};
    // The lines are taken by value so that the loop can move through them from the first row.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        document.lines.push_back(lineOf(lines));
    return document;
}

// Claims the request for this transfer: only a request that still waits is marked processed.
void claimRequest(db::Connection& connection, const QString& requestNumber, const QString& employeeCode) {
    // The Status IS NULL condition lets only one save claim a request: when two saves take the
    // same request, the second updates no row and is refused.
    const int claimed = connection.execute(
        QStringLiteral("UPDATE tbInvWithDrawRequest SET Status = 'P', ProcessDate = %1, ProcessBy = ? "
                       "WHERE DocumentNumber = ? AND Status IS NULL")
            .arg(connection.dialect().now()),
        {employeeCode, requestNumber});
    if (claimed == 0)
        refuse(requestTakenText(requestNumber));
}

// Rewrites the header of a stored transfer while it is still the open transfer that was read;
// the transfer's save stamp after it.
database::SaveStamp updateOpenHeader(db::Connection& connection, const TransferHeader& header) {
    // The stamp is taken first; getting none back means the header row is gone.
    const std::optional<database::SaveStamp> stamp =
        database::stampSave(connection, kHeaderTable, header.recordNumber, header.saveStamp, kSource,
                            QStringLiteral("Transfer %1").arg(header.documentNumber.trimmed()));
    if (!stamp)
        refuse(database::deletedMeanwhileText(QStringLiteral("transfer")));
    // The update also requires the header to be still open (Status null or blank); a posted header
    // updates no row and is refused.
    const int updated = connection.execute(
        QStringLiteral("UPDATE tbInvWithdrawHeader SET LocationID = ?, TargetLocationID = ?, TransDate = ?, "
                       "TransNum = ?, CorrectionEntry = ? WHERE RecordNumber = ? AND COALESCE(Status, '') = ''"),
        {header.locationID, header.targetLocationID, header.transDate, header.documentNumber.trimmed(),
         header.correctionEntry ? 1 : 0, header.recordNumber});
    if (updated == 0)
        refuse(QStringLiteral("This transfer has been posted meanwhile: it can no longer be changed."));
    return *stamp;
}

SavedTransfer insertNewHeader(db::Connection& connection, const TransferHeader& header,
                              database::WithdrawalNumbering numbering) {
    // A correction carries the number of the transfer it corrects.
    if (header.correctionEntry)
        numbering.numberEntered = false;
    // The record number and document number both come from newWithdrawalNumbers, and the inserted
    // row and the result both use them.
    const database::WithdrawalNumbers numbers = database::newWithdrawalNumbers(
        connection, header.locationID, numbering, header.documentNumber.trimmed());
    db::insertRow(connection, QStringLiteral("tbInvWithdrawHeader"),
                  {{QStringLiteral("RecordNumber"), numbers.recordNumber},
                   {QStringLiteral("LocationID"), header.locationID},
                   {QStringLiteral("TargetLocationID"), header.targetLocationID},
                   {QStringLiteral("TransDate"), header.transDate},
                   {QStringLiteral("TransNum"), numbers.documentNumber},
                   {QStringLiteral("CorrectionEntry"), header.correctionEntry ? 1 : 0}});
    // The new document is stamped only after its row exists.
    return {numbers.recordNumber, numbers.documentNumber,
            database::stampNewDocument(connection, kHeaderTable, numbers.recordNumber)};
}

void writeLines(db::Connection& connection, qint64 recordNumber, const TransferDocument& document,
                const QString& employeeCode) {
    // All lines and tags of the record are deleted and written again, so the stored lines are
    // exactly the document's lines.
    connection.execute(QStringLiteral("DELETE FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {recordNumber});
    connection.execute(QStringLiteral("DELETE FROM tbinvWDItemTransfer WHERE RecordNumber = ?"), {recordNumber});
    db::Statement insertLine(
        connection,
        QStringLiteral("INSERT INTO tbInvWithdrawDetails (RecordNumber, LineNumber, ItemID, Quantity, UnitCost, "
                       "ForRetail, isADS, ExpiryDate, isTrans) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Line numbers count only lines that have a code, starting from 1: lines A, blank, B become 1
    // and 2.
    int lineNumber = 0;
    for (const TransferLine& line : document.lines) {
        if (line.itemID.trimmed().isEmpty())
            continue;
        // In a correction a positive quantity is stored negative, so 5 becomes -5; a quantity that
        // is already negative stays as it is.
        const inv::Decimal quantity =
            document.header.correctionEntry && line.quantity.sign() > 0 ? -line.quantity : line.quantity;
        // No cost is written as 0, and an invalid expiry as null, which expiryFromStored reads as
        // no date.
        insertLine.execute({recordNumber, ++lineNumber, line.itemID.trimmed(), QVariant::fromValue(quantity),
                            QVariant::fromValue(line.unitCost.value_or(inv::Decimal())),
                            line.forRetail ? QStringLiteral("Y") : QStringLiteral("N"), line.ads ? 1 : 0,
                            line.expiry.isValid() ? QVariant(line.expiry) : QVariant(), line.convert ? 1 : 0});
        // A tagged line is converted at posting; a correction's tag names the quantity corrected.
        if (line.convert)
            database::sp_inv_InsertTransfer_WPosting(
                connection, {.itemID = line.itemID,
                             .sourceLocationID = document.header.locationID,
                             .targetLocationID = document.header.targetLocationID,
                             .recordNumber = recordNumber,
                             .lineNumber = lineNumber,
                             .quantity = line.quantity.sign() < 0 ? -line.quantity : line.quantity,
                             .userID = employeeCode});
    }
}

}  // namespace

std::optional<TransferDocument> loadTransfer(db::Connection& connection, const database::DocumentKey& transfer) {
    const qint64 recordNumber = transfer.recordNumber;
    // The stamp is read before the rows and kept with the document for the check in
    // updateOpenHeader.
    const database::SaveStamp saveStamp = database::saveStamp(connection, kHeaderTable, recordNumber);
    std::optional<TransferDocument> document = documentOf(
        connection.open(
            QStringLiteral("SELECT H.LocationID, L.Location, H.TargetLocationID, T.Location AS TLocation, "
                           "H.TransDate, H.TransNum, H.CorrectionEntry FROM tbInvWithdrawHeader H "
                           "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
                           "LEFT OUTER JOIN tbInvLocation T ON T.LocationID = H.TargetLocationID "
                           "WHERE H.RecordNumber = ?"),
            {recordNumber}),
        recordNumber, database::sp_Inv_Load_WithdrawalDetails(connection, recordNumber));
    // Besides a header row, documentOnFile must accept the key, or nothing is returned.
    if (!document || !database::documentOnFile(connection, kHeaderTable, transfer))
        return std::nullopt;
    document->header.saveStamp = saveStamp;
    return document;
}

std::optional<TransferDocument> loadRequest(db::Connection& connection, const QString& requestNumber) {
    const QString number = requestNumber.trimmed();
    const db::Recordset header = database::sp_Inv_GetRequestHeader(connection, number);
    // Only a request whose Status is blank loads; one already processed gives nothing.
    if (header.isEmpty() || !header.text(QStringLiteral("Status")).trimmed().isEmpty())
        return std::nullopt;
    // Record number 0 makes a save of it insert a new transfer.
    return documentOf(header, 0, database::sp_Inv_GetRequestDetails(connection, number));
}

QString requestTakenText(const QString& requestNumber) {
    return QStringLiteral("Request %1 is no longer waiting: it has been made into a transfer already.")
        .arg(requestNumber.trimmed());
}

TargetFacts targetFacts(db::Connection& connection, const QString& locationID) {
    const db::Recordset target = connection.open(
        QStringLiteral("SELECT MarkUp, isPirvanPrice, IsWareHouse, isDispensingArea FROM tbInvLocation "
                       "WHERE LocationID = ?"),
        {locationID});
    // A location not on file gives the default facts.
    if (target.isEmpty())
        return {};
    // 0 means yes in both flags; a null one counts as no.
    const auto yes = [&target](const char* flag) {
        const QVariant value = target.value(QString::fromLatin1(flag));
        return !value.isNull() && value.toInt() == 0;
    };
    // Example: IsWareHouse 1 with isDispensingArea 0 keeps stock; two null flags do not.
    return {.onFile = true,
            .markupPercent = target.decimal(QStringLiteral("MarkUp")),
            .supplyPrice = target.flag(QStringLiteral("isPirvanPrice")),
            .keepsStock = yes("IsWareHouse") || yes("isDispensingArea")};
}

SavedTransfer saveTransfer(db::Connection& connection, const TransferDocument& document,
                           const TransferSaveOptions& options) {
    // Each retry runs the whole closure again, in a fresh transaction.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireRight(connection, database::Right::WithdrawalPosting);
        const QString requestNumber = options.requestNumber.trimmed();
        // The request is claimed before any transfer row is written, so a request that was already
        // taken stops the save first.
        if (!requestNumber.isEmpty())
            claimRequest(connection, requestNumber, options.employeeCode);
        SavedTransfer saved;
        // Record number 0 means never saved, so new numbers are drawn; otherwise the header is
        // updated and its trimmed number kept.
        if (document.header.recordNumber == 0) {
            saved = insertNewHeader(connection, document.header, options.numbering);
        } else {
            saved = {document.header.recordNumber, document.header.documentNumber.trimmed(),
                     updateOpenHeader(connection, document.header)};
        }
        // Lines go under the saved record number, which is the new one for an inserted transfer.
        writeLines(connection, saved.recordNumber, document, options.employeeCode);
        transaction.commit();
        return saved;
    });
}

}  // namespace stock_movements
