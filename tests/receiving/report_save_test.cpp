/*
 * Tests saveReceivingReport and the loaders that read a report back. The tests cover record
 * numbering, field round trips, line rewriting on edit, correction entries stored negative,
 * refusals once another connection has posted or deleted the report, and rollback on failure. They
 * also cover the holding and release of purchase order lines and the lot and expiry check. header,
 * boxes and capsules build a complete header and two lines: one tagged for conversion, the other
 * with most optional fields set. Edits load the report, change it and save it again, so the saved
 * header carries the record number of the stored report.
 */
#include "EntryFixture.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingReport.h"
#include "support/Workstations.h"

#include <gtest/gtest.h>

using namespace receiving;
using receiving_test::dec;

namespace {

// Has seconds, so the round trip shows that seconds survive.
const QDateTime kReceived(QDate(2025, 3, 14), QTime(15, 42, 17));

class ReportSave : public receiving_test::EntryFixture {
protected:
    ReceivingHeader header() {
        ReceivingHeader h;
        h.locationID = "19";
        // Stored as PU_ID 3, which the loader names "Free Goods".
        h.transactionType = 3;
        h.supplierID = "1";
        h.documentNumber = "SI-88123";
        h.transDate = kReceived;
        h.invoiceDate = QDateTime(QDate(2025, 3, 13), QTime(9, 0));
        // The padded RIV number and remarks come back trimmed as "RIV-7" and "FIRST DELIVERY".
        h.rivNumber = " RIV-7 ";
        h.requisitioner = "ADMIN";
        h.remarks = "FIRST DELIVERY ";
        h.deliveryNumber = "DR-555";
        h.deliveryDate = QDate(2025, 3, 12);
        return h;
    }
    static ReceivingLine boxes() {
        return {.itemID = "10001", .description = "PARACETAMOL 500MG BOX BIOGESIC", .listCost = dec("5000"),
                .packing = dec("100"), .quantity = dec("2"), .totalCost = dec("10000"), .netCost = dec("5000"),
                .expiry = QDate(2027, 1, 31), .lotNumber = "L-1", .transfer = true,
                .averageCost = dec("50")};
    }
    static ReceivingLine capsules() {
        // A fractional quantity and every optional flag, to show decimals and flags round-trip
        // exactly.
        return {.itemID = "10002", .description = "AMOXICILLIN 500MG CAP AMOXIL", .listCost = dec("85.5"),
                .packing = dec("10"), .quantity = dec("12.5"), .totalCost = dec("957.6"), .netCost = dec("95.76"),
                .qtyOrdered = dec("15"), .backOrder = dec("2.5"), .expiry = QDate(2026, 6, 30),
                .lotNumber = "AMX-9", .discount = dec("10"), .deal1 = dec("0"), .deal2 = dec("0"),
                .vat = dec("12"), .freeGoods = true, .ads = true, .averageCost = dec("8.5"),
                .vatInclusive = true};
    }
    SaveOutcome save(const ReceivingHeader& h, const std::vector<ReceivingLine>& lines) {
        return saveReceivingReport(db(), h, lines, "ADMIN");
    }
    int count(const QString& table, qint64 record) {
        // The table name is formatted into the SQL text; it is only called here with fixed table
        // names.
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = ?").arg(table), {record}).toInt();
    }
};

TEST_P(ReportSave, NewReportReadsBackAsSaved) {
    // Receiving reports and returns share one sequence of record numbers, well beyond 16 bits.
    test_support::addReceivingHeader(db(), {.recordNumber = 70000, .summaryCode = "RS", .rrNumber = ""});
    // The empty third line is dropped, so only two lines read back.
    const SaveOutcome outcome = save(header(), {boxes(), capsules(), {}});
    ASSERT_EQ(outcome.result, SaveResult::Saved);
    // The next number after 70000, even though 70000 belongs to a return.
    const qint64 record = 70001;
    EXPECT_EQ(outcome.recordNumber, record);

    const db::Recordset stored = db().open("SELECT RRNumber, SummaryCode, PU_ID, EmergencyPurchase, "
                                           "CorrectionEntry, Status FROM tbInvRRHeader WHERE RecordNumber = ?",
                                           {record});
    EXPECT_EQ(stored.text("RRNumber"), "New");
    EXPECT_EQ(stored.text("SummaryCode"), "PU");
    EXPECT_EQ(stored.integer("PU_ID"), 3);
    EXPECT_EQ(stored.integer("EmergencyPurchase"), 0);
    EXPECT_EQ(stored.integer("CorrectionEntry"), 0);
    EXPECT_TRUE(stored.isNull("Status"));

    const std::optional<ReceivingHeader> h = loadReceivingHeader(db(), record);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->locationName, "PHARMACY WAREHOUSE");
    EXPECT_EQ(h->transactionTypeName, "Free Goods");
    EXPECT_FALSE(h->needsPO);
    EXPECT_EQ(h->supplierName, "ABBOTT LABS");
    EXPECT_EQ(h->documentNumber, "SI-88123");
    EXPECT_EQ(h->transDate, kReceived);  // to the second
    EXPECT_EQ(h->invoiceDate, header().invoiceDate);
    // No order is named, so the order date reads back invalid.
    EXPECT_FALSE(h->poDate.isValid());
    EXPECT_EQ(h->rivNumber, "RIV-7");
    EXPECT_EQ(h->remarks, "FIRST DELIVERY");
    EXPECT_EQ(h->deliveryNumber, "DR-555");
    EXPECT_EQ(h->deliveryDate, QDate(2025, 3, 12));

    const std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");
    ASSERT_EQ(lines.size(), 2u);
    const ReceivingLine& b = lines[0];
    EXPECT_EQ(b.itemID, "10001");
    EXPECT_EQ(b.description, "PARACETAMOL 500MG BOX BIOGESIC");
    EXPECT_EQ(b.netCost, dec("5000"));
    EXPECT_EQ(b.expiry, QDate(2027, 1, 31));
    EXPECT_TRUE(b.transfer);
    EXPECT_EQ(b.markupIn, 60);
    EXPECT_EQ(b.sellPriceOut, dec("6250"));
    // A new report's old list cost equals the cost it was saved with.
    EXPECT_EQ(b.oldListCost, dec("5000"));
    const ReceivingLine& c = lines[1];
    EXPECT_EQ(c.quantity, dec("12.5"));
    EXPECT_EQ(c.listCost, dec("85.5"));
    EXPECT_EQ(c.totalCost, dec("957.6"));
    EXPECT_EQ(c.qtyOrdered, dec("15"));
    EXPECT_EQ(c.backOrder, dec("2.5"));
    EXPECT_EQ(c.discount, dec("10"));
    EXPECT_EQ(c.vat, dec("12"));
    EXPECT_EQ(c.lotNumber, "AMX-9");
    EXPECT_TRUE(c.freeGoods && c.ads && c.vatInclusive);
    EXPECT_FALSE(c.donation || c.regular || c.transfer || c.removed);

    // The box line is tagged for conversion into the pieces of 10004: 5000 / 100 a piece.
    const db::Recordset tag = db().open("SELECT LineNumber, SourceItem, ReceivingItem, SourceLocation, "
                                        "QtyTransferred, ListCostSource, ListCostRec, UserID, Status "
                                        "FROM tbinvItemTransfer WHERE RecordNumber = ?",
                                        {record});
    ASSERT_EQ(tag.recordCount(), 1);
    EXPECT_EQ(tag.integer("LineNumber"), 1);
    EXPECT_EQ(tag.text("SourceItem"), "10001");
    EXPECT_EQ(tag.text("ReceivingItem"), "10004");
    EXPECT_EQ(tag.text("SourceLocation"), "19");
    EXPECT_DOUBLE_EQ(tag.number("QtyTransferred"), 2);
    EXPECT_DOUBLE_EQ(tag.number("ListCostRec"), 50);
    // A NULL status: the tag is recorded but not yet converted.
    EXPECT_TRUE(tag.isNull("Status"));
}

TEST_P(ReportSave, FirstReportOfAnEmptyTableIsOne) {
    // With no reports stored at all, numbering starts at 1.
    EXPECT_EQ(save(header(), {boxes()}).recordNumber, 1);
}

TEST_P(ReportSave, EditRewritesLinesAndKeepsNumbersAndDelivery) {
    const qint64 record = save(header(), {boxes(), capsules()}).recordNumber;
    ReceivingHeader edited = *loadReceivingHeader(db(), record);
    std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");
    lines[0].removed = true;  // the tagged line goes
    lines[1].quantity = dec("20");
    lines.push_back({.itemID = "10003", .listCost = dec("12"), .packing = dec("1"), .quantity = dec("3"),
                     .totalCost = dec("36"), .netCost = dec("12")});
    edited.remarks = "CORRECTED COUNT";

    const SaveOutcome outcome = save(edited, lines);
    EXPECT_EQ(outcome.result, SaveResult::Saved);
    EXPECT_EQ(outcome.recordNumber, record);
    // The edit updates the same record in place; no second header appears and the RR number stays
    // "New".
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 1);
    EXPECT_EQ(value("SELECT RRNumber FROM tbInvRRHeader").toString(), "New");
    const ReceivingHeader reloaded = *loadReceivingHeader(db(), record);
    // Delivery fields and the receiving time come back unchanged through the load and save.
    EXPECT_EQ(reloaded.deliveryNumber, "DR-555");
    EXPECT_EQ(reloaded.deliveryDate, QDate(2025, 3, 12));
    EXPECT_EQ(reloaded.transDate, kReceived);
    EXPECT_EQ(reloaded.remarks, "CORRECTED COUNT");

    const std::vector<ReceivingLine> now = loadReceivingLines(db(), record, "19");
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].itemID, "10002");
    EXPECT_EQ(now[0].quantity, dec("20"));
    // The removed line is gone and the added line follows the kept one, in the order of the
    // vector.
    EXPECT_EQ(now[1].itemID, "10003");
    // Removing the tagged line also removes its conversion tag.
    EXPECT_EQ(count("tbinvItemTransfer", record), 0);
}

TEST_P(ReportSave, AReportOfRemovedLinesOnlyKeepsItsHeader) {
    const qint64 record = save(header(), {boxes()}).recordNumber;
    std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");
    lines[0].removed = true;
    EXPECT_EQ(save(*loadReceivingHeader(db(), record), lines).result, SaveResult::Saved);
    EXPECT_EQ(count("tbInvRRHeader", record), 1);
    // The header stays with no detail lines.
    EXPECT_EQ(count("tbInvRRDetails", record), 0);
}

TEST_P(ReportSave, CorrectionEntryIsStoredNegative) {
    ReceivingHeader h = header();
    h.correctionEntry = true;
    // Positive input is negated on save: 5 becomes -5, 12.5 becomes -12.5 and 62.5 becomes -62.5,
    // while the list cost stays positive.
    const qint64 record = save(h, {{.itemID = "10003", .listCost = dec("12.5"), .packing = dec("1"),
                                    .quantity = dec("5"), .totalCost = dec("62.5"), .netCost = dec("12.5")}})
                              .recordNumber;
    const db::Recordset line = db().open("SELECT Quantity, NetCost, TotalNetCost, ListCost FROM tbInvRRDetails");
    EXPECT_DOUBLE_EQ(line.number("Quantity"), -5);
    EXPECT_DOUBLE_EQ(line.number("NetCost"), -12.5);
    EXPECT_DOUBLE_EQ(line.number("TotalNetCost"), -62.5);
    EXPECT_DOUBLE_EQ(line.number("ListCost"), 12.5);
    EXPECT_EQ(value("SELECT CorrectionEntry FROM tbInvRRHeader").toInt(), 1);

    // Read back and saved again, the lines stay negative once, not positive again.
    const ReceivingHeader loaded = *loadReceivingHeader(db(), record);
    EXPECT_TRUE(loaded.correctionEntry);
    // The loaded lines are already -5 and the header is flagged, so the save must not negate them
    // a second time.
    save(loaded, loadReceivingLines(db(), record, "19"));
    EXPECT_DOUBLE_EQ(value("SELECT Quantity FROM tbInvRRDetails").toDouble(), -5);
}

TEST_P(ReportSave, ReportPostedOrDeletedElsewhereIsLeftAlone) {
    const qint64 record = save(header(), {boxes()}).recordNumber;
    const ReceivingHeader loaded = *loadReceivingHeader(db(), record);
    const std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");

    // Another workstation posts it while this one edits it.
    auto other = database().openAnother();
    // The other connection marks the report posted after this one has loaded it.
    other->execute("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = ?", {record});
    ReceivingHeader changed = loaded;
    changed.remarks = "TOO LATE";
    std::vector<ReceivingLine> fewer = lines;
    fewer[0].removed = true;
    // The refusal changes nothing: remarks, detail line and conversion tag all remain.
    EXPECT_EQ(save(changed, fewer).result, SaveResult::AlreadyPosted);
    EXPECT_EQ(value("SELECT Remarks FROM tbInvRRHeader").toString(), "FIRST DELIVERY");
    EXPECT_EQ(count("tbInvRRDetails", record), 1);
    EXPECT_EQ(count("tbinvItemTransfer", record), 1);

    other->execute("DELETE FROM tbInvRRHeader WHERE RecordNumber = ?", {record});
    // Once the header is deleted, the save is refused and does not recreate the report.
    EXPECT_EQ(save(changed, fewer).result, SaveResult::NoLongerOnFile);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);
}

TEST_P(ReportSave, FailureLeavesNothingBehind) {
    ReceivingLine noPacking = boxes();
    noPacking.packing = inv::Decimal();  // a tagged line cannot be converted without a packing
    try {
        // The valid line comes first, so counts of zero below show that any rows written before
        // the failure were rolled back.
        save(header(), {capsules(), noPacking});
        FAIL() << "saved";
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains("no packing")) << e.description().toStdString();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRDetails").toInt(), 0);
    // The failed save used no number.
    EXPECT_EQ(save(header(), {capsules()}).recordNumber, 1);
}

// The order lines a report holds follow its lines, whatever happened to them in the grid.
TEST_P(ReportSave, OrderLinesFollowTheLinesOfTheReport) {
    ReceivingHeader h = header();
    h.poNumber = "PO-0005";
    h.poRecordNumber = 5;
    ReceivingLine typed = boxes();  // by item: takes the first free line of 10001
    typed.transfer = false;
    ReceivingLine picked = capsules();  // names its order line
    picked.poRecordNumber = 5;
    picked.sequenceNumber = 2;
    picked.quantity = dec("4");  // within what either order line of it owes
    const qint64 record = save(h, {typed, picked}).recordNumber;
    EXPECT_EQ(orderLineState(1), "X");
    EXPECT_EQ(orderLineState(2), "X");
    EXPECT_EQ(orderLineState(3), "U");
    const db::Recordset held = db().open("SELECT PORecordNumber, POSequenceNumber FROM tbInvRRDetails "
                                         "ORDER BY LineNumber");
    // The first report line records order 5, sequence 1.
    EXPECT_EQ(held.valueAt(0, 1).toInt(), 1);
    EXPECT_EQ(held.valueAt(0, 0).toInt(), 5);

    // The capsule line's code becomes 10001: its order line goes back, the line takes the next
    // free line of 10001.
    std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");
    lines[1].itemID = "10001";
    save(*loadReceivingHeader(db(), record), lines);
    EXPECT_EQ(orderLineState(1), "X");
    EXPECT_EQ(orderLineState(2), "U");
    EXPECT_EQ(orderLineState(3), "X");

    // The first of the two lines of 10001 is removed: only its order line goes back.
    lines = loadReceivingLines(db(), record, "19");
    lines[0].removed = true;
    save(*loadReceivingHeader(db(), record), lines);
    EXPECT_EQ(orderLineState(1), "U");
    EXPECT_EQ(orderLineState(3), "X");

    // A second report cannot take an order line this one holds.
    ReceivingLine sameLine = boxes();
    sameLine.transfer = false;
    sameLine.poRecordNumber = 5;
    sameLine.sequenceNumber = 3;
    // Sequence 3 is held by the first report, so this save throws and no second header is left.
    EXPECT_THROW(save(h, {sameLine}), inv::Error);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 1);
}

TEST_P(ReportSave, LotAndExpiryOfLotItems) {
    ReceivingLine lotItem = capsules();
    // The removed line and the empty line are skipped, and item 10001 needs no lot, so nothing is
    // missing.
    std::vector<ReceivingLine> lines = {boxes(), {.itemID = "10003", .removed = true}, lotItem, {}};
    EXPECT_EQ(checkLotAndExpiry(db(), lines).line, 0);

    lines[2].expiry = QDate();
    LotCheck check = checkLotAndExpiry(db(), lines);
    // Line positions in the message count from 1 and include the skipped lines, so index 2 is
    // reported as item # 3.
    EXPECT_EQ(check.line, 3);
    EXPECT_EQ(check.message, "No expiration date for item # 3.");

    lines[2].expiry = QDate(2026, 1, 1);
    // A lot number of only a blank counts as missing.
    lines[2].lotNumber = " ";
    check = checkLotAndExpiry(db(), lines);
    EXPECT_EQ(check.line, 3);
    EXPECT_EQ(check.message, "No LOT # for item # 3.");

    lines[0].expiry = QDate();  // 10001 is not kept by lot
    lines[0].lotNumber.clear();
    lines[2].removed = true;
    // With the lot item removed, no remaining line needs a lot or expiry.
    EXPECT_EQ(checkLotAndExpiry(db(), lines).line, 0);
}

// Two reports, each saved again and again on its own workstation, each time with its line moved
// to the other of two orders: a save gives back the line of one order and holds one of the other,
// the two reports from opposite sides. Neither save fails on the other's locks.
TEST_P(ReportSave, ReportsMovingTheirLinesBetweenTwoOrders) {
    constexpr int kRounds = 150;
    test_support::addPOHeader(db(), {.recordNumber = 6, .poNumber = "PO-0006"});
    for (const int sequence : {1, 2})
        test_support::addPOLine(db(), {.recordNumber = 6, .sequenceNumber = sequence, .poNumber = "PO-0006",
                                       .itemID = "10003", .quantity = 10, .unitCost = 12});
    // Each report's two order lines: one of order 5, one of order 6.
    const auto workstation = [this](int sequenceOn5, int sequenceOn6) {
        ReceivingHeader report = header();
        const SaveOutcome first = save(report, {});
        report.recordNumber = first.recordNumber;
        report.saveStamp = first.saveStamp;
        // onOrder5 flips before use, so the first save puts the line on order 5 and the next one
        // moves it to order 6.
        return [report, sequenceOn5, sequenceOn6, onOrder5 = false](db::Connection& c) mutable {
            onOrder5 = !onOrder5;
            const ReceivingLine line{.itemID = onOrder5 ? "10001" : "10003", .listCost = dec("12"),
                                     .packing = dec("1"), .quantity = dec("1"), .totalCost = dec("12"),
                                     .netCost = dec("12"), .qtyOrdered = dec("10"),
                                     .regular = true, .poRecordNumber = onOrder5 ? 5 : 6,
                                     .sequenceNumber = onOrder5 ? sequenceOn5 : sequenceOn6};
            const SaveOutcome saved = saveReceivingReport(c, report, {line}, "ADMIN");
            ASSERT_EQ(saved.result, SaveResult::Saved);
            // The stamp from each save is carried into the next save of the same report.
            report.saveStamp = saved.saveStamp;
        };
    };
    test_support::onTwoWorkstations(database(), kRounds, workstation(1, 1), workstation(3, 2));
    // Two held order lines means one per report, with none left behind by earlier rounds.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvPODetails WHERE OrderStatus = 'X'").toInt(), 2);
}

INVENTORY_INSTANTIATE_BACKENDS(ReportSave);

}  // namespace
