/*
 * Saves transfer documents through the fixture's save helper and stock_movements::saveTransfer,
 * then reads them back with loadTransfer and with raw queries on the header, detail and
 * conversion-tag tables. The tests cover how document numbers come from the site settings and
 * location 19's counter. They also check that a stored transfer is rewritten only while it is
 * still open, that corrections are stored negative, and that a linked request is marked processed
 * once. Two tests race two connections to show that numbers and requests are each taken once, and
 * the last shows that a failed save undoes every table and the counter.
 */
#include "TransferEntryFixture.h"
#include "support/Workstations.h"

#include <QSet>
#include <atomic>
#include <thread>

namespace transfer_entry_test {
namespace {

using stock_movements::TransferLine;
using stock_movements::TransferSaveOptions;

class TransferSaveTest : public TransferEntryTest {
protected:
    // Location 19's withdrawal counter, which per-location numbering advances; it is returned as a
    // QVariant so that a null counter can be set and seen.
    QVariant counter() { return value("SELECT WDCounter FROM tbInvLocation WHERE LocationID = '19'"); }
    // The request goes from location 19 to 20 with no status, so it starts out waiting.
    void addRequest(const QString& number) {
        db().execute("INSERT INTO tbInvWithDrawRequest (DocumentNumber, LocationID, TargetLocationID, TransDate) "
                     "VALUES (?, '19', '20', ?)",
                     {number, QDateTime(QDate(2024, 3, 1), QTime(7, 0))});
    }
    // COALESCE turns a null status into an empty string, so a waiting request reads as empty and a
    // processed one as P.
    QString requestStatus(const QString& number) {
        return value("SELECT COALESCE(Status, '') FROM tbInvWithDrawRequest WHERE DocumentNumber = ?", {number})
            .toString();
    }
};

TEST_P(TransferSaveTest, ASavedTransferReadsBackAsEntered) {
    TransferLine boxes = line("10001", 10, "55");
    boxes.description = "PARACETAMOL 500MG BOX OF 10";
    boxes.convert = true;
    TransferLine pads = line("10003", 5, "2");
    pads.forRetail = false;
    pads.ads = true;
    pads.expiry = QDate(2025, 6, 30);
    TransferLine unfinished;  // the grid's empty row
    const auto saved = save(transfer({boxes, unfinished, pads}));
    EXPECT_EQ(saved.recordNumber, 1);
    EXPECT_EQ(saved.documentNumber, "T-1");

    const auto loaded = stock_movements::loadTransfer(db(), saved.recordNumber);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->header.locationName, "PHARMACY WAREHOUSE");
    EXPECT_EQ(loaded->header.targetLocationName, "OUT-PATIENT PHARMACY");
    EXPECT_EQ(loaded->header.transDate, QDateTime(QDate(2024, 3, 4), QTime(9, 30)));
    EXPECT_EQ(loaded->header.documentNumber, "T-1");
    EXPECT_FALSE(loaded->header.correctionEntry);
    ASSERT_EQ(loaded->lines.size(), 2u);
    const TransferLine& first = loaded->lines[0];
    EXPECT_EQ(first.itemID, "10001");
    EXPECT_EQ(first.description, "PARACETAMOL 500MG BOX OF 10");
    EXPECT_EQ(first.quantity, 10);
    EXPECT_EQ(first.unitCost, inv::Decimal(55));
    EXPECT_TRUE(first.forRetail);
    EXPECT_FALSE(first.ads);
    EXPECT_FALSE(first.expiry.isValid());
    EXPECT_TRUE(first.convert);
    const TransferLine& second = loaded->lines[1];
    EXPECT_EQ(second.itemID, "10003");
    EXPECT_FALSE(second.forRetail);
    EXPECT_TRUE(second.ads);
    EXPECT_EQ(second.expiry, QDate(2025, 6, 30));
    EXPECT_FALSE(second.convert);

    // No expiry is stored as null; the tagged line is recorded for its conversion into tablets.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = 1 AND ExpiryDate IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = 1 AND LineNumber = 2"), 1);
    // Only the boxes line was tagged to convert, so there is one tag row: 10 boxes of 10001 sent
    // from 19, and 100 units of 10002 received at 20.
    db::Recordset tag = db().open("SELECT * FROM tbinvWDItemTransfer WHERE RecordNumber = 1");
    ASSERT_EQ(tag.recordCount(), 1);
    EXPECT_EQ(tag.integer("LineNumber"), 1);
    EXPECT_EQ(tag.text("SourceItem"), "10001");
    EXPECT_EQ(tag.text("ReceivingItem"), "10002");
    EXPECT_EQ(tag.text("SourceLocation"), "19");
    EXPECT_EQ(tag.text("TargetLocation"), "20");
    EXPECT_EQ(tag.decimal("QtyTransferred"), 10);
    EXPECT_EQ(tag.decimal("QtyReceived"), 100);
    EXPECT_EQ(tag.decimal("ListCostRec"), *inv::Decimal::parse(u"0.5"));
    EXPECT_EQ(tag.text("Status"), "");

    // Rows written with 01/01/1900 for no expiry read as none too.
    db().execute("UPDATE tbInvWithdrawDetails SET ExpiryDate = ? WHERE ItemID = '10003'",
                 {QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    EXPECT_FALSE(stock_movements::loadTransfer(db(), 1)->lines[1].expiry.isValid());
    // Record 2 was never saved, so the load returns an empty optional.
    EXPECT_FALSE(stock_movements::loadTransfer(db(), 2).has_value());
}

TEST_P(TransferSaveTest, DocumentNumbersFollowTheSiteSettings) {
    struct Case {
        bool numberEntered;
        bool perLocation;
        QVariant counterBefore;
        QString documentNumber;  // %1: the new record number
        QVariant counterAfter;
    };
    // Each case sets location 19's counter, then saves one line entered as T-9. Without
    // numberEntered the entered T-9 stands, and the second case still takes a null counter to 1.
    // With numberEntered alone the number is 19- plus the new record number and the counter is
    // untouched. With both flags the counter goes from 56 to 57 and the number is 19-57.
    const Case cases[] = {
        {false, false, 56, "T-9", 56},
        {false, true, QVariant(), "T-9", 1},
        {true, false, 56, "19-%1", 56},
        {true, true, 56, "19-57", 57},
    };
    for (const Case& c : cases) {
        db().execute("UPDATE tbInvLocation SET WDCounter = ? WHERE LocationID = '19'", {c.counterBefore});
        const auto saved = save(transfer({line("10003", 1, "2")}, "T-9"),
                                {.numbering = {.numberEntered = c.numberEntered, .perLocation = c.perLocation},
                                 .requestNumber = {}, .employeeCode = "ADMIN"});
        SCOPED_TRACE(testing::Message() << c.numberEntered << c.perLocation);
        // %1 is filled in after the save because the loop keeps adding records, so each case gets
        // a higher record number.
        EXPECT_EQ(saved.documentNumber, QString(c.documentNumber).replace("%1", QString::number(saved.recordNumber)));
        EXPECT_EQ(value("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = ?", {saved.recordNumber}),
                  saved.documentNumber);
        EXPECT_EQ(counter().toInt(), c.counterAfter.toInt());
    }

    // A correction keeps the number of the transfer it corrects, even where the site makes the
    // numbers; a stored transfer keeps its number and takes no counter.
    db().execute("UPDATE tbInvLocation SET WDCounter = 10 WHERE LocationID = '19'");
    auto correction = transfer({line("10003", 1, "2")}, "19-57");
    correction.header.correctionEntry = true;
    const TransferSaveOptions numbered{.numbering = {.numberEntered = true, .perLocation = true},
                                       .requestNumber = {}, .employeeCode = "ADMIN"};
    // The correction keeps its entered 19-57, yet its first save still advances the counter from
    // 10 to 11.
    const auto corrected = save(correction, numbered);
    EXPECT_EQ(corrected.documentNumber, "19-57");
    EXPECT_EQ(counter().toInt(), 11);
    // Copying the record number and save stamp makes the next save rewrite that record, so the
    // counter stays at 11.
    correction.header.recordNumber = corrected.recordNumber;
    correction.header.saveStamp = corrected.saveStamp;
    EXPECT_EQ(save(correction, numbered).recordNumber, corrected.recordNumber);
    EXPECT_EQ(counter().toInt(), 11);
}

TEST_P(TransferSaveTest, NumbersBeyondSixteenBits) {
    // A header at record 70000 makes the next record 70001, and a counter of 32767 must step to
    // 32768. So record numbers, counters and the 40000 quantity all have to survive past 16 bits.
    test_support::addWithdrawalHeader(db(), {.recordNumber = 70000, .transNum = "OLD", .status = "P"});
    db().execute("UPDATE tbInvLocation SET WDCounter = 32767 WHERE LocationID = '19'");
    const auto saved = save(transfer({line("10003", 40000, "2")}),
                            {.numbering = {.numberEntered = true, .perLocation = true}, .requestNumber = {},
                             .employeeCode = "ADMIN"});
    EXPECT_EQ(saved.recordNumber, 70001);
    EXPECT_EQ(saved.documentNumber, "19-32768");
    EXPECT_EQ(stock_movements::loadTransfer(db(), 70001)->lines[0].quantity, 40000);
}

TEST_P(TransferSaveTest, TwoWorkstationsSavingAtOnceTakeDistinctNumbers) {
    constexpr int perWorkstation = 6;
    // Twelve saves in all, each taking a per-location number; the sets below must hold twelve
    // distinct values each, and the counter must end at twelve.
    test_support::onTwoWorkstations(database(), perWorkstation, [](db::Connection& connection) {
        stock_movements::saveTransfer(connection, transfer({line("10003", 1, "2")}),
                                      {.numbering = {.numberEntered = true, .perLocation = true},
                                       .requestNumber = {}, .employeeCode = "ADMIN"});
    });
    db::Recordset rows = db().open("SELECT RecordNumber, TransNum FROM tbInvWithdrawHeader");
    QSet<qint64> records;
    QSet<QString> numbers;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        records << rows.integer("RecordNumber");
        numbers << rows.text("TransNum");
    }
    EXPECT_EQ(records.size(), 2 * perWorkstation);
    EXPECT_EQ(numbers.size(), 2 * perWorkstation);
    EXPECT_EQ(counter().toInt(), 2 * perWorkstation);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 2 * perWorkstation);
}

TEST_P(TransferSaveTest, AStoredTransferIsRewrittenOnlyWhileOpen) {
    auto document = transfer({line("10001", 10, "55"), line("10003", 5, "2")});
    document.lines[0].convert = true;
    const auto saved = save(document);
    document.header.recordNumber = saved.recordNumber;
    document.header.saveStamp = saved.saveStamp;

    document.header.documentNumber = "T-2";
    document.header.targetLocationID = "22";
    document.lines = {line("10003", 4, "2")};
    // With the stamp from the first save, this save rewrites record 1 in place: the number, target
    // and lines all change, and no second header appears.
    EXPECT_EQ(save(document).recordNumber, 1);
    auto reread = stock_movements::loadTransfer(db(), 1);
    EXPECT_EQ(reread->header.documentNumber, "T-2");
    EXPECT_EQ(reread->header.targetLocationID, "22");
    ASSERT_EQ(reread->lines.size(), 1u);
    EXPECT_EQ(reread->lines[0].quantity, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 1);

    // Posted or deleted on another workstation meanwhile: the save changes nothing.
    post(1);
    document.lines = {line("10003", 9, "2")};
    EXPECT_THROW(save(document), inv::Error);
    EXPECT_EQ(stock_movements::loadTransfer(db(), 1)->lines[0].quantity, 4);
    db().execute("DELETE FROM tbInvWithdrawHeader");
    EXPECT_THROW(save(document), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
}

TEST_P(TransferSaveTest, ACorrectionIsStoredNegativeAndItsTagPositive) {
    // The boxes are entered as 5 and the pads as -3; both are stored negative, as -5 and -3, while
    // the boxes' tag keeps a positive 5.
    auto correction = transfer({line("10001", 5, "55"), line("10003", -3, "2")});
    correction.header.correctionEntry = true;
    correction.lines[0].convert = true;
    save(correction);
    db::Recordset lines = db().open("SELECT Quantity FROM tbInvWithdrawDetails ORDER BY LineNumber");
    EXPECT_EQ(lines.decimal("Quantity"), -5);
    lines.moveNext();
    EXPECT_EQ(lines.decimal("Quantity"), -3);
    EXPECT_EQ(value("SELECT QtyTransferred FROM tbinvWDItemTransfer").toInt(), 5);
    EXPECT_EQ(value("SELECT CorrectionEntry FROM tbInvWithdrawHeader").toInt(), 1);

    // Loaded and saved again, every quantity stays negative.
    auto again = *stock_movements::loadTransfer(db(), 1);
    save(again);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE Quantity < 0"), 2);
}

TEST_P(TransferSaveTest, ARequestIsMarkedProcessedOnceWithItsTransfer) {
    addRequest("REQ-1");
    // The request number carries spaces, yet REQ-1 gets marked, so the number is matched without
    // them.
    const TransferSaveOptions fromRequest{.numbering = {}, .requestNumber = " REQ-1 ", .employeeCode = "ADMIN"};
    save(transfer({line("10003", 2, "2")}, "REQ-1"), fromRequest);
    EXPECT_EQ(requestStatus("REQ-1"), "P");
    EXPECT_EQ(value("SELECT ProcessBy FROM tbInvWithDrawRequest").toString(), "ADMIN");
    EXPECT_FALSE(value("SELECT ProcessDate FROM tbInvWithDrawRequest").isNull());

    // Taken already: the second transfer is not saved.
    EXPECT_THROW(save(transfer({line("10003", 2, "2")}, "REQ-1"), fromRequest), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 1);
}

TEST_P(TransferSaveTest, TwoWorkstationsTakingOneRequestMakeOneTransfer) {
    addRequest("REQ-2");
    std::atomic<int> saved = 0;
    std::atomic<int> refused = 0;
    // Each thread saves on its own connection against the same waiting request. Exactly one must
    // succeed and the other must throw, leaving one header and one line.
    auto take = [&] {
        auto connection = database().openAnother();
        try {
            stock_movements::saveTransfer(*connection, transfer({line("10003", 2, "2")}, "REQ-2"),
                                          {.numbering = {}, .requestNumber = "REQ-2", .employeeCode = "ADMIN"});
            ++saved;
        } catch (const inv::Error&) {
            ++refused;
        }
    };
    std::thread a(take), b(take);
    a.join();
    b.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 1);
}

TEST_P(TransferSaveTest, AFailedSaveLeavesNothingBehind) {
    addRequest("REQ-3");
    db().execute("UPDATE tbInvLocation SET WDCounter = 5 WHERE LocationID = '19'");
    // Gauze converts into nothing at the pharmacy: its tag is refused after the header, the
    // counter and the first line were written.
    auto document = transfer({line("10001", 1, "55"), line("10003", 2, "2")}, "REQ-3");
    document.lines[1].convert = true;
    EXPECT_THROW(save(document, {.numbering = {.numberEntered = true, .perLocation = true},
                                 .requestNumber = "REQ-3", .employeeCode = "ADMIN"}),
                 inv::Error);
    // The header, lines, tag, counter and request status are all as they were before the save, so
    // nothing written before the failure survives.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer"), 0);
    EXPECT_EQ(counter().toInt(), 5);
    EXPECT_EQ(requestStatus("REQ-3"), "");
}

INVENTORY_INSTANTIATE_BACKENDS(TransferSaveTest);

}  // namespace
}  // namespace transfer_entry_test
