/*
 * Loads, checks and saves receiving reports held in tbInvRRHeader and tbInvRRDetails. Loading
 * reads the header through sp_Inv_GetRRHeader and the lines through sp_Inv_RRDetails, mapping each
 * detail row by the position of ReceivingLinesModel::Column. Saving runs inside retryOnConflict
 * and one transaction. The steps are: right check, stamp check, then update or insert of the
 * header, order locks, order release, rewriting of all detail and tag rows, holding of order
 * lines, and commit. checkLotAndExpiry is a separate read-only check over the entered lines.
 */
#include "receiving/ReceivingReport.h"

#include "database/documents/DocumentHeader.h"
#include "database/procedures/ReceivingProcedures.h"
#include "database/numbering/DocumentNumbers.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Retry.h"
#include "receiving/OrderLineHolding.h"
#include "receiving/OrderLineStates.h"
#include "receiving/ReceivingLinesModel.h"

#include <set>

namespace receiving {

namespace {

using Column = ReceivingLinesModel::Column;

const QString kSource = QStringLiteral("Receiving Report");
const QString kHeaderTable = QStringLiteral("tbInvRRHeader");

// Decimals are bound as QVariant values so that they go to the database unconverted.
QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

QVariant boundDate(const QDateTime& value) {
    // An invalid date binds as a typed null QDateTime, so the column is written NULL.
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A line that delivers no order line names none.
QVariant orderLink(qint64 number) {
    // Zero or negative binds as a typed null LongLong.
    return number > 0 ? QVariant(number) : QVariant(QMetaType(QMetaType::LongLong));
}

QDateTime dateTimeOf(const QVariant& value) { return db::normalisedValue(value).toDateTime(); }

// Stored negative in a correction entry, whatever sign the grid shows.
inv::Decimal signedForEntry(const inv::Decimal& value, bool correction) {
    if (!correction)
        return value;
    // In a correction entry, 5 is stored as -5 and -5 stays -5. Outside a correction entry the
    // value passes through as entered.
    return value < inv::Decimal() ? value : -value;
}

// Values are read by the position of the Column enum. The procedure's column order must therefore
// match the enum. Marks are compared trimmed, and anything other than the expected mark reads as
// false.
ReceivingLine lineOf(const db::Recordset& rows, int row) {
    const auto at = [&](Column column) { return rows.valueAt(row, column); };
    const auto number = [&](Column column) { return db::field::decimal(at(column)); };
    const auto marked = [&](Column column, const char* mark) {
        return at(column).toString().trimmed() == QLatin1String(mark);
    };
    ReceivingLine line;
    line.itemID = at(Column::Code).toString();
    line.description = at(Column::Description).toString();
    line.listCost = number(Column::ListCost);
    line.packing = number(Column::Packing);
    line.quantity = number(Column::QtyReceived);
    line.totalCost = number(Column::TotalCost);
    line.netCost = number(Column::NetCost);
    line.qtyOrdered = number(Column::QtyOrdered);
    line.backOrder = number(Column::BackOrder);
    line.expiry = dateTimeOf(at(Column::Expiry)).date();
    line.lotNumber = at(Column::LotNumber).toString();
    line.discount = number(Column::Discount);
    line.deal1 = number(Column::Deal1);
    line.deal2 = number(Column::Deal2);
    line.vat = number(Column::Vat);
    // Markups are rounded half-even to whole units, so 12.5 gives 12 and 13.5 gives 14.
    line.markupIn = int(number(Column::MarkupIn).roundedHalfEven(0).units());
    line.markupOut = int(number(Column::MarkupOut).roundedHalfEven(0).units());
    line.sellPriceIn = number(Column::SellPriceIn);
    line.sellPriceOut = number(Column::SellPriceOut);
    line.oldListCost = number(Column::OldListCost);
    line.removed = marked(Column::RemovedMark, "X");
    line.freeGoods = marked(Column::FreeGoodsMark, "*");
    line.donation = marked(Column::DonationMark, "*");
    line.regular = marked(Column::RegularMark, "*");
    line.poRecordNumber = at(Column::PORecordNumber).toLongLong();
    line.ads = marked(Column::AdsFlag, "Y");
    line.transfer = marked(Column::TransferFlag, "Y");
    line.averageCost = number(Column::AverageCost);
    line.vatInclusive = marked(Column::VatInclusiveFlag, "Y");
    line.sequenceNumber = at(Column::SequenceNumber).toLongLong();
    return line;
}

db::ColumnValues headerValues(const ReceivingHeader& h) {
    const QString deliveryNumber = h.deliveryNumber.trimmed();
    // Shared by insert and update, so none of these columns is fixed at insert only. SummaryCode
    // is always "PU": this path saves receipts, never returns. DeliveryDate is written NULL
    // whenever the trimmed delivery number is empty, whatever date was entered.
    return {{QStringLiteral("LocationID"), h.locationID},
            {QStringLiteral("SupplierID"), h.supplierID},
            {QStringLiteral("TransDate"), boundDate(h.transDate)},
            {QStringLiteral("TransNum"), h.documentNumber},
            {QStringLiteral("PONumber"), h.poNumber},
            {QStringLiteral("SummaryCode"), QStringLiteral("PU")},
            {QStringLiteral("InvoiceDate"), boundDate(h.invoiceDate)},
            {QStringLiteral("PODate"), boundDate(h.poDate)},
            {QStringLiteral("RIVNumber"), h.rivNumber.trimmed()},
            {QStringLiteral("RIVDate"), boundDate(h.rivDate)},
            {QStringLiteral("RequisitionerUserID"), h.requisitioner.trimmed()},
            {QStringLiteral("Remarks"), h.remarks.trimmed()},
            {QStringLiteral("PORecordNumber"), h.poRecordNumber},
            {QStringLiteral("DeliveryNum"), deliveryNumber},
            {QStringLiteral("DeliveryDate"),
             boundDate(deliveryNumber.isEmpty() ? QDateTime() : h.deliveryDate.startOfDay())}};
}

// Updates the header of a report that is still open; the state it was found in otherwise.
SaveResult updateOpenHeader(db::Connection& connection, const ReceivingHeader& header) {
    // Only a "PU" row with an empty or NULL Status is updated. When nothing matches, a NULL status
    // result is taken as the row being gone. Any other row gives AlreadyPosted, including one that
    // is still open but is not "PU".
    const db::ColumnValues values = headerValues(header);
    QStringList assignments;
    db::Params params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    // The record number is bound last because its placeholder follows all the SET placeholders.
    params << header.recordNumber;
    const int updated = connection.execute(
        QStringLiteral("UPDATE tbInvRRHeader SET %1 WHERE RecordNumber = ? AND SummaryCode = 'PU' "
                       "AND COALESCE(Status, '') = ''")
            .arg(assignments.join(QStringLiteral(", "))),
        params);
    if (updated > 0)
        return SaveResult::Saved;
    const QVariant status = connection.scalar(
        QStringLiteral("SELECT COALESCE(Status, '') FROM tbInvRRHeader WHERE RecordNumber = ?"),
        {header.recordNumber});
    return status.isNull() ? SaveResult::NoLongerOnFile : SaveResult::AlreadyPosted;
}

qint64 insertHeader(db::Connection& connection, const ReceivingHeader& header) {
    const qint64 recordNumber = database::newReceivingRecordNumber(connection);
    db::ColumnValues values = headerValues(header);
    // RecordNumber comes from the numbering, and RRNumber is written as "New". EmergencyPurchase,
    // CorrectionEntry and PU_ID are written only here, so a later update never changes them.
    values.insert(values.begin(), {{QStringLiteral("RRNumber"), QStringLiteral("New")},
                                   {QStringLiteral("RecordNumber"), recordNumber}});
    values.push_back({QStringLiteral("EmergencyPurchase"), 0});
    values.push_back({QStringLiteral("CorrectionEntry"), header.correctionEntry ? 1 : 0});
    values.push_back({QStringLiteral("PU_ID"), header.transactionType});
    db::insertRow(connection, QStringLiteral("tbInvRRHeader"), values);
    return recordNumber;
}

void insertLine(db::Connection& connection, qint64 recordNumber, int lineNumber,
                const ReceivingLine& l, bool correction) {
    // Only Quantity, NetCost and TotalNetCost get the correction sign. List cost, deals, VAT and
    // average cost are stored as entered. An expiry date is stored at the start of its day.
    db::insertRow(
        connection, QStringLiteral("tbInvRRDetails"),
        {{QStringLiteral("RecordNumber"), recordNumber},
         {QStringLiteral("LineNumber"), lineNumber},
         {QStringLiteral("ItemID"), l.itemID.trimmed()},
         {QStringLiteral("Quantity"), bound(signedForEntry(l.quantity, correction))},
         {QStringLiteral("ListCost"), bound(l.listCost)},
         {QStringLiteral("Packing"), bound(l.packing)},
         {QStringLiteral("LotNumber"), l.lotNumber},
         {QStringLiteral("Discount"), bound(l.discount)},
         {QStringLiteral("Deal1"), bound(l.deal1)},
         {QStringLiteral("Deal2"), bound(l.deal2)},
         {QStringLiteral("ExpirationDate"), boundDate(l.expiry.isValid() ? l.expiry.startOfDay() : QDateTime())},
         {QStringLiteral("NetCost"), bound(signedForEntry(l.netCost, correction))},
         {QStringLiteral("QtyOrdered"), bound(l.qtyOrdered)},
         {QStringLiteral("BackOrder"), bound(l.backOrder)},
         {QStringLiteral("TotalNetCost"), bound(signedForEntry(l.totalCost, correction))},
         {QStringLiteral("VAT"), bound(l.vat)},
         {QStringLiteral("FreeGoods"), l.freeGoods ? 1 : 0},
         {QStringLiteral("Donation"), l.donation ? 1 : 0},
         {QStringLiteral("Regular"), l.regular ? 1 : 0},
         {QStringLiteral("PORecordNumber"), orderLink(l.poRecordNumber)},
         {QStringLiteral("isADS"), l.ads ? 1 : 0},
         {QStringLiteral("isTrans"), l.transfer ? 1 : 0},
         {QStringLiteral("VatInclusive"), l.vatInclusive ? 1 : 0},
         {QStringLiteral("AverageCost"), bound(l.averageCost)},
         {QStringLiteral("POSequenceNumber"), orderLink(l.sequenceNumber)}});
}

// Tags a line for conversion into the item its code converts into, once the report is posted.
void tagForConversion(db::Connection& connection, qint64 recordNumber, int lineNumber,
                      const ReceivingLine& l, const QString& locationID, const QString& userID) {
    // A packing of zero or less stops the whole save with an error naming the line.
    if (l.packing <= inv::Decimal())
        throw inv::Error(-1, kSource,
                         QStringLiteral("Line %1 (%2) has no packing: it cannot be converted into pieces.")
                             .arg(lineNumber)
                             .arg(l.itemID.trimmed()));
    // The piece cost is the list cost divided by the packing, rounded half away from zero to 5
    // places. For example, 120 / 12 gives 10.00000 and 100 / 3 gives 33.33333.
    const inv::Decimal pieceCost = l.listCost.dividedBy(l.packing, 5, inv::Rounding::HalfAwayFromZero);
    database::sp_inv_InsertTransfer(connection, {.itemID = l.itemID,
                                                 .locationID = locationID,
                                                 .recordNumber = recordNumber,
                                                 .lineNumber = lineNumber,
                                                 .quantity = l.quantity,
                                                 .listCost = l.listCost,
                                                 .pieceListCost = pieceCost,
                                                 .userID = userID});
}

}  // namespace

std::optional<ReceivingHeader> loadReceivingHeader(db::Connection& connection, qint64 recordNumber) {
    // The save stamp is read before the header. The stamp later checked by the save therefore
    // predates the values loaded here.
    const database::SaveStamp saveStamp = database::saveStamp(connection, kHeaderTable, recordNumber);
    const db::Recordset rs = database::sp_Inv_GetRRHeader(connection, recordNumber);
    if (rs.isEmpty())
        return std::nullopt;
    ReceivingHeader h;
    h.recordNumber = rs.integer(QStringLiteral("RecordNumber"));
    h.locationID = rs.text(QStringLiteral("LocationID"));
    h.locationName = rs.text(QStringLiteral("Location"));
    h.transactionType = int(rs.integer(QStringLiteral("PU_ID")));
    h.transactionTypeName = rs.text(QStringLiteral("PU_Name"));
    // A NULL NeedsPO counts as needing a purchase order.
    h.needsPO = rs.isNull(QStringLiteral("NeedsPO")) || rs.flag(QStringLiteral("NeedsPO"));
    h.supplierID = rs.text(QStringLiteral("SupplierID"));
    h.supplierName = rs.text(QStringLiteral("SupplierName"));
    h.documentNumber = rs.text(QStringLiteral("TransNum"));
    h.transDate = rs.dateTime(QStringLiteral("TransDate"));
    h.poNumber = rs.text(QStringLiteral("POHeader"));
    h.poRecordNumber = rs.integer(QStringLiteral("PORecordNumber"));
    h.invoiceDate = rs.dateTime(QStringLiteral("InvoiceDate"));
    h.poDate = rs.dateTime(QStringLiteral("PODate"));
    h.rivDate = rs.dateTime(QStringLiteral("RIVDate"));
    h.rivNumber = rs.text(QStringLiteral("RIVNumber"));
    h.requisitioner = rs.text(QStringLiteral("Requisitioner"));
    h.remarks = rs.text(QStringLiteral("Remarks"));
    h.deliveryNumber = rs.text(QStringLiteral("DeliveryNum"));
    h.deliveryDate = rs.date(QStringLiteral("DeliveryDate"));
    h.correctionEntry = rs.flag(QStringLiteral("CE"));
    h.saveStamp = saveStamp;
    return h;
}

std::vector<ReceivingLine> loadReceivingLines(db::Connection& connection, qint64 recordNumber,
                                              const QString& locationID) {
    const db::Recordset rows =
        database::sp_Inv_RRDetails(connection, recordNumber, locationID);
    std::vector<ReceivingLine> lines;
    for (int row = 0; row < rows.recordCount(); ++row)
        lines.push_back(lineOf(rows, row));
    return lines;
}

std::optional<StoredReceivingReport> loadReceivingReport(db::Connection& connection,
                                                         const database::DocumentKey& document) {
    std::optional<ReceivingHeader> header = loadReceivingHeader(connection, document.recordNumber);
    if (!header)
        return std::nullopt;
    std::vector<ReceivingLine> lines = loadReceivingLines(connection, document.recordNumber, header->locationID);
    // This is checked after both reads, so a document that went off file while they ran gives
    // nullopt rather than a partial report.
    if (!database::documentOnFile(connection, kHeaderTable, document))
        return std::nullopt;
    return StoredReceivingReport{std::move(*header), std::move(lines)};
}

LotCheck checkLotAndExpiry(db::Connection& connection, const std::vector<ReceivingLine>& lines) {
    // The first pass collects the lot-tracked items among lines that are neither removed nor
    // empty, with one query per line. The second pass checks every non-removed line of those
    // items. The reported number is the line's 1-based position in the list, removed and empty
    // lines included. The first failing line is returned, with expiry checked before lot.
    std::set<QString> byLot;
    for (const ReceivingLine& line : lines) {
        if (line.removed || line.isEmpty())
            continue;
        if (connection.scalar(QStringLiteral("SELECT WithLotNumber FROM tbInvMaster WHERE ItemID = ?"),
                              {line.itemID.trimmed()})
                .toInt() == 1)
            byLot.insert(line.itemID.trimmed());
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReceivingLine& line = lines[i];
        if (line.removed || !byLot.count(line.itemID.trimmed()))
            continue;
        const int number = int(i) + 1;
        if (!line.expiry.isValid())
            return {number, QStringLiteral("No expiration date for item # %1.").arg(number)};
        if (line.lotNumber.trimmed().isEmpty())
            return {number, QStringLiteral("No LOT # for item # %1.").arg(number)};
    }
    return {};
}

SaveOutcome saveReceivingReport(db::Connection& connection, const ReceivingHeader& header,
                                const std::vector<ReceivingLine>& entered, const QString& userID,
                                const std::vector<DueChange>& agreed) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    return db::retryOnConflict(connection, [&]() -> SaveOutcome {
        std::vector<ReceivingLine> lines = entered;  // each try holds the order lines in its own copy
        db::Transaction transaction(connection);
        database::requireRight(connection, database::Right::PurchaseRecording);
        SaveOutcome outcome;
        // An existing record must pass the stamp check and still be open. Otherwise the outcome
        // returns at once with the reason. A new record gets its number and first stamp here
        // instead.
        if (header.recordNumber > 0) {
            const std::optional<database::SaveStamp> stamp = database::stampSave(
                connection, kHeaderTable, header.recordNumber, header.saveStamp, kSource,
                QStringLiteral("The receiving report of invoice # %1").arg(header.documentNumber.trimmed()));
            outcome.result = stamp ? updateOpenHeader(connection, header) : SaveResult::NoLongerOnFile;
            if (outcome.result != SaveResult::Saved)
                return outcome;
            outcome.recordNumber = header.recordNumber;
            outcome.saveStamp = *stamp;
        } else {
            outcome.recordNumber = insertHeader(connection, header);
            outcome.saveStamp = database::stampNewDocument(connection, kHeaderTable, outcome.recordNumber);
        }
        const qint64 n = outcome.recordNumber;

        // Orders are locked before the report's earlier holds are released. Details and tags are
        // then deleted, so every line is written afresh from the entered list.
        lockOrdersOfSave(connection, n, {header.poRecordNumber, header.poFirstSaveStamp}, header.poNumber, lines);
        releaseOrderLines(connection, n);
        connection.execute(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {n});
        connection.execute(QStringLiteral("DELETE FROM tbinvItemTransfer WHERE RecordNumber = ?"), {n});
        // Holding fails over a due change that was not agreed. The function then returns before
        // commit, with the header's own record number and stamp and the change found.
        if (const std::optional<DueChange> change =
                holdOrderLines(connection, header.poRecordNumber, lines, agreed))
            return {.result = SaveResult::OverDue, .recordNumber = header.recordNumber,
                    .saveStamp = header.saveStamp, .dueChange = *change};

        // Line numbers are renumbered over the kept lines only. For example, grid rows 1, 2
        // (removed) and 3 are saved as LineNumbers 1 and 2. A conversion tag takes the same number
        // as its line.
        int lineNumber = 0;
        for (const ReceivingLine& line : lines) {
            if (line.removed || line.isEmpty())
                continue;
            insertLine(connection, n, ++lineNumber, line, header.correctionEntry);
            if (line.transfer)
                tagForConversion(connection, n, lineNumber, line, header.locationID, userID);
        }
        transaction.commit();
        return outcome;
    });
}

}  // namespace receiving
