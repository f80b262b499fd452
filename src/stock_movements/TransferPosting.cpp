/*
 * Posts one claimed transfer: postTransfer hands postClaimedDocument a call that builds a
 * TransferPosting and runs it. run reads the header into header_, lists the line items, reads the
 * tagged conversions when they apply, locks the stock rows, converts, then moves the lines. Each
 * database step goes through step, which labels a failure with the transfer's title. header_ must
 * be filled before title, documentName or fail are used, because they read its document number.
 */
#include "stock_movements/TransferPosting.h"

#include "database/procedures/StockMovementProcedures.h"
#include "database/documents/DocumentPosting.h"
#include "database/ledger/MovementPosting.h"
#include "database/ledger/PostingDate.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"

#include <functional>
#include <vector>

namespace stock_movements {

namespace {

// The source named in every posting error.
const QString kSource = QStringLiteral("Withdrawal Posting");

// What posting needs of the header row, trimmed; targetKeepsStock comes from the target location's
// flags.
struct Header {
    QString locationID;
    QString targetLocationID;
    QString transNum;
    QDateTime transDate;
    bool correction = false;
    bool targetKeepsStock = false;
};

class TransferPosting {
public:
    // The request is held by reference, so the object must not outlive the request it was built
    // with.
    TransferPosting(db::Connection& connection, const database::PostingRequest& request)
        : connection_(connection), request_(request) {}

    // Runs once the transfer is claimed.
    database::PostingOutcome run() {
        database::PostingOutcome outcome;
        // The right is checked before anything is read.
        database::requireRight(connection_, database::Right::WithdrawalPosting);
        readHeader();
        const std::vector<QString> items = lineItems();
        // No items means no lines: the outcome says NoLines, and nothing is locked or moved.
        if (items.empty()) {
            outcome.result = database::PostingResult::NoLines;
            return outcome;
        }
        // postsNow compares the transfer's date with the server date in the request; when it
        // holds, the clock's current time replaces the stored date.
        const QDateTime date = database::ledger::postsNow(header_.transDate, request_.serverDate)
                                   ? QDateTime::currentDateTime()
                                   : header_.transDate;

        // Conversion needs all three: it was asked for, the target keeps stock, and the transfer
        // is no correction. The same flag later tells the lines' procedure to pass over converted
        // lines, so it must agree with what was converted.
        const bool converting = request_.convertTaggedLines && header_.targetKeepsStock && !header_.correction;
        std::vector<database::TaggedConversion> conversions;
        // Without conversion the list stays empty, so lockRows adds no receiving items and convert
        // does nothing.
        if (converting)
            step(QStringLiteral("its tagged lines could not be read"),
                 [&] { conversions = database::sp_Inv_GetWDTransDetails(connection_, request_.recordNumber); });

        database::ledger::MovementPosting posting(connection_, date, request_.userID);
        // The locks come before any change and cover every row the later steps touch.
        step(QStringLiteral("its stock could not be locked"), [&] { lockRows(posting, items, conversions); });
        outcome.conversions = convert(posting, conversions);

        const database::TransferLinesMovement lines{.recordNumber = request_.recordNumber,
                                                    .sourceLocationID = header_.locationID,
                                                    .targetLocationID = header_.targetLocationID,
                                                    .documentNumber = header_.transNum,
                                                    .reachesTarget = header_.targetKeepsStock,
                                                    .passOverConverted = converting};
        // The failure text follows the kind of target, since the procedure moves lines into the
        // target only when it keeps stock.
        step(header_.targetKeepsStock ? QStringLiteral("its lines could not be moved from the source to the target")
                                      : QStringLiteral("its lines could not be taken out of the source"),
             [&] { database::sp_Inv_Insert_Withdrawal(posting, lines); });
        outcome.result = database::PostingResult::Posted;
        return outcome;
    }

private:
    void readHeader() {
        // The LEFT JOIN keeps the header row when the target location is missing, so that case is
        // caught below. KeepsStock is 1 when either flag is 0.
        const db::Recordset row = connection_.open(
            QStringLiteral("SELECT H.LocationID, H.TargetLocationID, H.TransNum, H.TransDate, "
                           "COALESCE(H.CorrectionEntry, 0) AS CorrectionEntry, B.LocationID AS TargetOnFile, "
                           "CASE WHEN B.IsWareHouse = 0 OR B.isDispensingArea = 0 THEN 1 ELSE 0 END AS KeepsStock "
                           "FROM tbInvWithdrawHeader H "
                           "LEFT OUTER JOIN tbInvLocation B ON B.LocationID = H.TargetLocationID "
                           "WHERE H.RecordNumber = ?"),
            {request_.recordNumber});
        header_.locationID = row.text(QStringLiteral("LocationID")).trimmed();
        header_.targetLocationID = row.text(QStringLiteral("TargetLocationID")).trimmed();
        // transNum is set before the check below, so the failure message can name the document.
        header_.transNum = row.text(QStringLiteral("TransNum")).trimmed();
        header_.transDate = row.dateTime(QStringLiteral("TransDate"));
        header_.correction = row.flag(QStringLiteral("CorrectionEntry"));
        header_.targetKeepsStock = row.flag(QStringLiteral("KeepsStock"));
        // TargetOnFile is null when the join found no location, and posting stops with an error.
        if (row.text(QStringLiteral("TargetOnFile")).isEmpty())
            fail(QStringLiteral("its target location %1 is not on file").arg(header_.targetLocationID));
    }

    std::vector<QString> lineItems() {
        std::vector<QString> items;
        // DISTINCT means an item on several lines is listed, and locked, once.
        db::Recordset rows = connection_.open(
            QStringLiteral("SELECT DISTINCT ItemID FROM tbInvWithdrawDetails WHERE RecordNumber = ? ORDER BY ItemID"),
            {request_.recordNumber});
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            items.push_back(rows.text(QStringLiteral("ItemID")).trimmed());
        return items;
    }

    void lockRows(database::ledger::MovementPosting& posting, const std::vector<QString>& items,
                  const std::vector<database::TaggedConversion>& conversions) {
        std::vector<database::ledger::StockKey> keys;
        for (const QString& item : items) {
            // Each item is locked at the source, and at the target only when stock reaches it.
            keys.push_back({item, header_.locationID});
            if (header_.targetKeepsStock)
                keys.push_back({item, header_.targetLocationID});
        }
        // A conversion moves the average cost of the item it converts into.
        QStringList costed;
        for (const database::TaggedConversion& c : conversions) {
            const QString receiving = c.receivingItem.trimmed();
            // A conversion without a receiving item adds no lock; the convert step names its
            // failure.
            if (!receiving.isEmpty()) {
                keys.push_back({receiving, header_.targetLocationID});
                costed << receiving;
            }
        }
        posting.lock(keys, costed);
    }

    // Each conversion moves its tagged line whole; its tag is marked so that the lines' own
    // procedure passes over that line.
    int convert(database::ledger::MovementPosting& posting, const std::vector<database::TaggedConversion>& conversions) {
        // Nothing tagged: 0 conversions, no procedure call, no tag update.
        if (conversions.empty())
            return 0;
        std::vector<database::TransferConversionEntry> entries;
        // Holds the line numbers of the converted tags, bound as one parameter and read back as a
        // table in the UPDATE below.
        db::BoundRows tags({{QStringLiteral("LineNumber"), db::JsonType::Integer}});
        for (const database::TaggedConversion& c : conversions) {
            entries.push_back({.sourceItem = c.sourceItem,
                               .receivingItem = c.receivingItem,
                               .sourceLocationID = c.sourceLocation,
                               .targetLocationID = c.targetLocation,
                               .quantityTaken = c.qtyTransferred,
                               .quantityReceived = c.qtyReceived,
                               .averageCostSource = c.aveCostSource,
                               .listCostReceiving = c.listCostRec});
            tags.add({c.lineNumber});
        }
        database::postingSetStep(
            kSource, title(), QStringLiteral("its tagged lines could not be converted"),
            [&](std::size_t index) {
                const database::TaggedConversion& c = conversions[index];
                return c.receivingItem.isEmpty()
                           ? QStringLiteral("item %1 converts into no item at the target").arg(c.sourceItem)
                           : QStringLiteral("item %1 could not be converted into %2").arg(c.sourceItem, c.receivingItem);
            },
            [&] {
                // All conversions go to the procedure in one call; their tags are then marked 'P',
                // which offersConversions no longer counts.
                database::sp_Inv_WithdrawalPosting_Auto(posting, header_.transNum, entries);
                connection_.execute(QStringLiteral("UPDATE tbinvWDItemTransfer SET Status = 'P' WHERE RecordNumber = ? "
                                                   "AND LineNumber IN (SELECT t.LineNumber FROM %1)")
                                        .arg(tags.table(connection_.dialect(), QStringLiteral("t"))),
                                    {request_.recordNumber, tags.value()});
            });
        // The count is the number of conversions read, so 3 tagged lines report 3.
        return int(conversions.size());
    }

    // Every step runs through postingStep with this file's source and the transfer's title.
    void step(const QString& failure, const std::function<void()>& work) {
        database::postingStep(kSource, title(), failure, work);
    }
    QString title() const { return QStringLiteral("Transfer ") + documentName(); }
    [[noreturn]] void fail(const QString& failure) {
        throw inv::Error(-1, kSource, QStringLiteral("Transfer %1 was not posted: %2.").arg(documentName(), failure));
    }
    QString documentName() const {
        // Example: number WD-12 in record 40 reads "WD-12 (record 40)".
        return QStringLiteral("%1 (record %2)").arg(header_.transNum).arg(request_.recordNumber);
    }

    db::Connection& connection_;
    const database::PostingRequest& request_;
    Header header_;
};

}  // namespace

// postClaimedDocument claims the transfer in tbInvWithdrawHeader; the posting object lives only
// for this call.
database::PostingOutcome postTransfer(db::Connection& connection, const database::PostingRequest& request) {
    return database::postClaimedDocument(connection, QStringLiteral("tbInvWithdrawHeader"), request,
                                         [&] { return TransferPosting(connection, request).run(); });
}

bool offersConversions(db::Connection& connection, qint64 recordNumber) {
    // Mirrors the conditions in run: not a correction, a target on file whose warehouse or
    // dispensing flag is 0, and at least one tag not marked 'P'. Through the inner join, a missing
    // target gives false.
    return connection
               .open(QStringLiteral(
                         "SELECT 1 FROM tbInvWithdrawHeader H "
                         "JOIN tbInvLocation B ON B.LocationID = H.TargetLocationID "
                         "WHERE H.RecordNumber = ? AND COALESCE(H.CorrectionEntry, 0) = 0 "
                         "AND (B.IsWareHouse = 0 OR B.isDispensingArea = 0) "
                         "AND EXISTS (SELECT 1 FROM tbinvWDItemTransfer T WHERE T.RecordNumber = H.RecordNumber "
                         "AND COALESCE(T.Status, '') <> 'P')"),
                     {recordNumber})
               .recordCount() > 0;
}

}  // namespace stock_movements
