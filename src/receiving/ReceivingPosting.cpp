/*
 * Posts one receiving report or return from tbInvRRHeader to stock, for a document the caller has
 * already claimed. postReceivingDocument hands a DocumentPosting to postClaimedDocument, whose
 * run() reads the header and its lines, checks the user's right for the summary code, and picks
 * the posting date. It then locks the stock rows first and works through cost updates, line
 * movements, price flags, order lines and tagged conversions. Each stage is wrapped by step() or
 * postingSetStep so that a failure carries the document's title and a phrase naming the stage. Any
 * summary code other than "PU" is handled as a return.
 */
#include "receiving/ReceivingPosting.h"

#include "database/procedures/ReceivingProcedures.h"
#include "database/documents/DocumentPosting.h"
#include "database/ledger/MovementPosting.h"
#include "database/ledger/PostingDate.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "receiving/OrderLineStates.h"
#include "receiving/ReceivingDocuments.h"

#include <QSet>
#include <functional>
#include <vector>

namespace receiving {

namespace {

const QString kSource = QStringLiteral("Receiving Posting");

struct Header {
    QString summaryCode;
    QString locationID;
    QString supplierID;
    QString transNum;
    QDateTime transDate;
    bool correction = false;
    // Receipt versus return hangs on this test alone. Any other summary code, not only "RS", takes
    // the return branches below.
    bool isReceipt() const { return summaryCode == QLatin1String("PU"); }
};

struct Line {
    int lineNumber = 0;
    QString itemID;
    inv::Decimal quantity;
    inv::Decimal netCost;
    inv::Decimal total;
    QDateTime expiry;
    bool ads = false;
};

struct Tag {
    QString sourceItem;
    QString receivingItem;
    QString locationID;
};

// Lives for a single posting attempt. It holds the connection and the request by reference, so
// both must outlive it; header_ and lines_ are filled by run().
class DocumentPosting {
public:
    DocumentPosting(db::Connection& connection, const database::PostingRequest& request)
        : connection_(connection), request_(request) {}

    // Runs once the document is claimed.
    database::PostingOutcome run() {
        database::PostingOutcome outcome;
        readHeader();
        database::requireRight(connection_, documentRight(header_.summaryCode));
        readLines();

        // postsNow decides between the server clock and the document's own TransDate. The chosen
        // date is shared by every movement and, through posting.date(), by the conversion entries.
        const QDateTime date = database::ledger::postsNow(header_.transDate, request_.serverDate)
                                   ? connection_.serverNow()
                                   : header_.transDate;
        database::ledger::MovementPosting posting(connection_, date, request_.userID);

        // Tags are read here only so that their items can be locked. convertTaggedLines reads them
        // again after the lines are posted, and a return never locks or converts tags.
        const std::vector<Tag> tags = header_.isReceipt() && request_.convertTaggedLines
                                          ? conversionTags()
                                          : std::vector<Tag>();
        // Locking runs before any stage that writes. This way every stock row touched by the cost
        // updates, the movements and the conversions is already held.
        step(QStringLiteral("its stock could not be locked"), [&] { lockRows(posting, tags); });

        // A correction entry skips these three procedures. Its lines are still posted below,
        // stored negative by the save.
        if (header_.isReceipt() && !header_.correction) {
            step(QStringLiteral("the product master could not be updated"),
                 [&] { database::sp_Update_tbinvMaster_RR(connection_, request_.recordNumber); });
            step(QStringLiteral("its receiving-report number could not be given"),
                 [&] { database::sp_Inv_UpdateRRNumber(connection_, request_.recordNumber, header_.locationID); });
            step(QStringLiteral("the average costs could not be updated"),
                 [&] { database::sp_Inv_UpdateRRAverageCost(posting, request_.recordNumber); });
        }

        postLines(posting);

        if (header_.isReceipt()) {
            step(QStringLiteral("the price status of its items could not be set"),
                 [&] { markPricesForReview(); });
            step(QStringLiteral("its purchase-order lines could not be posted"),
                 [&] { postOrderLines(connection_, request_.recordNumber); });
            // outcome.conversions stays at its default unless conversion was asked for. Then it is
            // the number of tags read, or 0 when there are none.
            if (request_.convertTaggedLines)
                outcome.conversions = convertTaggedLines(posting);
        }
        outcome.result = database::PostingResult::Posted;
        return outcome;
    }

private:
    void readHeader() {
        // Every text field is trimmed except TransNum. TransNum is kept as stored, goes untrimmed
        // into each movement's refNum, and is trimmed only for the title.
        const db::Recordset row = connection_.open(
            QStringLiteral("SELECT SummaryCode, LocationID, SupplierID, TransNum, TransDate, "
                           "COALESCE(CorrectionEntry, 0) AS CorrectionEntry "
                           "FROM tbInvRRHeader WHERE RecordNumber = ?"),
            {request_.recordNumber});
        header_.summaryCode = row.text(QStringLiteral("SummaryCode")).trimmed();
        header_.locationID = row.text(QStringLiteral("LocationID")).trimmed();
        header_.supplierID = row.text(QStringLiteral("SupplierID")).trimmed();
        header_.transNum = row.text(QStringLiteral("TransNum"));
        header_.transDate = row.dateTime(QStringLiteral("TransDate"));
        header_.correction = row.flag(QStringLiteral("CorrectionEntry"));
    }

    void readLines() {
        // TotalNetCost falls back to Quantity × NetCost rounded to the dialect's scale. For
        // example, a line with Quantity 3, NetCost 12.50 and no stored total is posted with Total
        // 37.50. Rows come in LineNumber order, which is also the order of movements later.
        db::Recordset rows = connection_.open(
            QStringLiteral("SELECT LineNumber, ItemID, COALESCE(Quantity, 0) AS Quantity, "
                           "COALESCE(NetCost, 0) AS NetCost, COALESCE(TotalNetCost, %1) AS Total, "
                           "ExpirationDate, COALESCE(isADS, 0) AS isADS "
                           "FROM tbInvRRDetails WHERE RecordNumber = ? ORDER BY LineNumber")
                .arg(db::Dialect::roundedToScale(
                    QStringLiteral("COALESCE(Quantity, 0) * COALESCE(NetCost, 0)"))),
            {request_.recordNumber});
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            Line line;
            line.lineNumber = int(rows.integer(QStringLiteral("LineNumber")));
            line.itemID = rows.text(QStringLiteral("ItemID")).trimmed();
            line.quantity = rows.decimal(QStringLiteral("Quantity"));
            line.netCost = rows.decimal(QStringLiteral("NetCost"));
            line.total = rows.decimal(QStringLiteral("Total"));
            line.expiry = rows.dateTime(QStringLiteral("ExpirationDate"));
            line.ads = rows.flag(QStringLiteral("isADS"));
            lines_.push_back(line);
        }
    }

    std::vector<Tag> conversionTags() {
        std::vector<Tag> tags;
        step(QStringLiteral("its tagged lines could not be read"), [&] {
            for (const database::TaggedConversion& c : database::sp_Inv_GetTransDetails(connection_, request_.recordNumber))
                tags.push_back({c.sourceItem, c.receivingItem, c.sourceLocation});
        });
        return tags;
    }

    // A receiving report that is no correction entry moves the average costs of its items, and
    // a conversion that of the item it converts into.
    void lockRows(database::ledger::MovementPosting& posting, const std::vector<Tag>& tags) {
        // Every line item is locked at the header location, duplicates included. Items go on the
        // costed list only when this is a receipt that is no correction entry. Each tag's source
        // item is locked too, and its receiving item is both locked and costed. A tag with an
        // empty receiving item locks only its source.
        std::vector<database::ledger::StockKey> keys;
        QStringList costed;
        for (const Line& line : lines_) {
            keys.push_back({line.itemID, header_.locationID});
            if (header_.isReceipt() && !header_.correction)
                costed << line.itemID;
        }
        for (const Tag& tag : tags) {
            keys.push_back({tag.sourceItem, tag.locationID});
            if (!tag.receivingItem.isEmpty()) {
                keys.push_back({tag.receivingItem, tag.locationID});
                costed << tag.receivingItem;
            }
        }
        posting.lock(keys, costed);
    }

    void postLines(database::ledger::MovementPosting& posting) {
        // An item with any ADS line on a receiving report is held as ADS stock as a whole.
        QSet<QString> adsItems;
        if (header_.isReceipt())
            for (const Line& line : lines_)
                if (line.ads)
                    adsItems.insert(line.itemID);
        std::vector<database::ledger::Movement> movements;
        for (const Line& line : lines_) {
            database::ledger::Movement movement;
            movement.locationID = header_.locationID;
            movement.itemID = line.itemID;
            movement.summaryCode = header_.isReceipt() ? QStringLiteral("PU") : QStringLiteral("RS");
            movement.quantity = line.quantity;
            movement.netCost = line.netCost;
            movement.refNum = header_.transNum;
            movement.expiry = line.expiry;
            // The supplier is carried in targetLocationID for both receipts and returns.
            movement.targetLocationID = header_.supplierID;
            movement.rRecordNumber = request_.recordNumber;
            if (header_.isReceipt()) {
                movement.amount = line.total;
                if (adsItems.contains(line.itemID))
                    movement.stock = database::ledger::StockKind::ADSStock;
            } else {
                // A return's movement has no amount and does not write a balance. Its quantity and
                // net cost go through unchanged.
                movement.writesBalance = false;
            }
            movements.push_back(movement);
        }
        // All movements are posted in one call. The failure callback maps an index back through
        // lines_, which is valid because movements was built in the same order as lines_.
        database::postingSetStep(
            kSource, title(), QStringLiteral("its lines could not be posted"),
            [&](std::size_t index) {
                return QStringLiteral("line %1 (item %2) could not be posted")
                    .arg(lines_[index].lineNumber)
                    .arg(lines_[index].itemID);
            },
            [&] { posting.post(movements); });
    }

    void markPricesForReview() {
        // The subquery takes every ItemID on the report's detail rows at the header location. This
        // runs after the lines are posted.
        connection_.execute(
            QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' "
                           "WHERE LocationID = ? AND ItemID IN (SELECT ItemID FROM tbInvRRDetails "
                           "WHERE RecordNumber = ?)"),
            {header_.locationID, request_.recordNumber});
    }

    int convertTaggedLines(database::ledger::MovementPosting& posting) {
        std::vector<database::TaggedConversion> conversions;
        step(QStringLiteral("its tagged lines could not be read"),
             [&] { conversions = database::sp_Inv_GetTransDetails(connection_, request_.recordNumber); });
        // With no tags it returns 0 at once, and tbinvItemTransfer is not touched.
        if (conversions.empty())
            return 0;
        std::vector<database::ItemConversionEntry> entries;
        for (const database::TaggedConversion& c : conversions)
            entries.push_back({.sourceItem = c.sourceItem,
                               .receivingItem = c.receivingItem,
                               .locationID = c.sourceLocation,
                               .documentNumber = c.documentNo,
                               .date = posting.date(),
                               .quantityTaken = c.qtyTransferred,
                               .quantityReceived = c.qtyReceived,
                               .averageCostSource = c.aveCostSource,
                               .listCostReceiving = c.listCostRec,
                               .userID = request_.userID});
        // Conversion and tag marking share one step. A failed conversion therefore leaves no tag
        // marked 'P'. The index given to the message callback matches conversions because entries
        // was built from it in order.
        database::postingSetStep(
            kSource, title(), QStringLiteral("its tagged lines could not be converted"),
            [&](std::size_t index) {
                const database::TaggedConversion& c = conversions[index];
                return c.receivingItem.isEmpty()
                           ? QStringLiteral("item %1 could not be converted").arg(c.sourceItem)
                           : QStringLiteral("item %1 could not be converted into %2").arg(c.sourceItem, c.receivingItem);
            },
            [&] {
                database::sp_Inv_Update_ItemToItemWithdrawal_Auto(posting, entries);
                // Every tag still waiting was read and converted.
                connection_.execute(QStringLiteral("UPDATE tbinvItemTransfer SET Status = 'P' WHERE RecordNumber = ? "
                                                   "AND COALESCE(Status, '') <> 'P'"),
                                    {request_.recordNumber});
            });
        return int(conversions.size());
    }

    void step(const QString& failure, const std::function<void()>& work) {
        database::postingStep(kSource, title(), failure, work);
    }
    // For TransNum " R-7 " on record 42 of a receipt, the title is "Receiving report R-7 (record
    // 42)".
    QString title() const { return documentKind() + QLatin1Char(' ') + documentName(); }

    QString documentKind() const {
        return header_.isReceipt() ? QStringLiteral("Receiving report") : QStringLiteral("Return");
    }
    QString documentName() const {
        return QStringLiteral("%1 (record %2)").arg(header_.transNum.trimmed()).arg(request_.recordNumber);
    }

    db::Connection& connection_;
    const database::PostingRequest& request_;
    Header header_;
    std::vector<Line> lines_;
};

}  // namespace

database::PostingOutcome postReceivingDocument(db::Connection& connection, const database::PostingRequest& request) {
    // A new DocumentPosting is built inside the callback on each call. readLines only appends, so
    // a reused object would carry over the rows of an earlier run.
    return database::postClaimedDocument(connection, QStringLiteral("tbInvRRHeader"), request,
                                         [&] { return DocumentPosting(connection, request).run(); });
}

bool hasConversionTags(db::Connection& connection, qint64 recordNumber) {
    // Tags of every status are counted, including those already marked 'P'.
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbinvItemTransfer WHERE RecordNumber = ?"),
                       {recordNumber})
               .toInt() > 0;
}

}  // namespace receiving
