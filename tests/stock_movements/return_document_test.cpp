#include "ReturnFixture.h"
#include "platform/core/Error.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace returns_test;
using namespace stock_movements;

namespace {

class ReturnDocumentTest : public ReturnTest {
protected:
    struct StoredLine {
        QString item;
        double quantity, netCost, total;
        QVariant expiry;
        QString lot;
    };
    std::vector<StoredLine> storedLines(qint64 record) {
        db::Recordset rows = db().open(
            "SELECT ItemID, Quantity, NetCost, TotalNetCost, ExpirationDate, LotNumber FROM tbInvRRDetails "
            "WHERE RecordNumber = ? ORDER BY LineNumber",
            {record});
        std::vector<StoredLine> lines;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines.push_back({rows.text("ItemID"), rows.number("Quantity"), rows.number("NetCost"),
                             rows.number("TotalNetCost"), rows.value("ExpirationDate"), rows.text("LotNumber")});
        return lines;
    }
};

// A return saved, read back and saved again: the header as entered, the lines in their order
// with their own lots, a line without expiry stored without one, apostrophes of the remarks as
// backquotes, and a correction entry stored negative but read back positive.
TEST_P(ReturnDocumentTest, SavedReadBackAndSavedAgain) {
    ReturnHeader header = returnHeader("RET-1");
    header.remarks = "DAMAGED BOXES, SUPPLIER'S FAULT";
    ReturnLine first = returnLine(kAmoxicillin, 3, 12.5, "L-1");
    first.expiry = QDate(2026, 6, 30);
    const ReturnLine second = returnLine(kAmoxicillin, 2, 12.5, "L-2");
    const ReturnLine third = returnLine(kGauze, 5, 2);

    const SaveOutcome saved = saveReturn(db(), header, {first, second, third});
    ASSERT_EQ(saved.result, SaveResult::Saved);
    EXPECT_EQ(saved.recordNumber, 2) << "receiving reports and returns share one sequence";

    const auto loaded = loadReturnHeader(db(), saved.recordNumber);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->locationID, "19");
    EXPECT_EQ(loaded->locationName, "PHARMACY WAREHOUSE");
    EXPECT_EQ(loaded->supplierName, "TEST SUPPLIER");
    EXPECT_EQ(loaded->transDate, someDay());
    EXPECT_EQ(loaded->documentNumber, "RET-1");
    EXPECT_EQ(loaded->invoiceNumber, "INV-1");
    EXPECT_FALSE(loaded->correctionEntry);
    EXPECT_EQ(loaded->remarks, "DAMAGED BOXES, SUPPLIER`S FAULT");
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE RecordNumber = 2 AND SummaryCode = 'RS' "
                     "AND Status IS NULL AND RRNumber IS NULL"),
              1);

    std::vector<ReturnLine> lines = loadReturnLines(db(), saved.recordNumber);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].description, "AMOXICILLIN 500MG CAPSULE");
    EXPECT_EQ(lines[0].expiry, QDate(2026, 6, 30));
    EXPECT_FALSE(lines[1].expiry.isValid());
    EXPECT_EQ(lines[1].lotNumber, "L-2");
    EXPECT_EQ(lines[2].total, inv::Decimal(10));
    EXPECT_EQ(lines[0].total, inv::Decimal::fromDouble(37.5));

    // The same return made a correction entry and saved again: stored negative, read positive.
    header.recordNumber = saved.recordNumber;
    header.saveStamp = saved.saveStamp;
    header.correctionEntry = true;
    lines.pop_back();
    addReturn(3, "RET-0", {{kAmoxicillin, 5}});
    post(3);
    const SaveOutcome correction = saveReturn(db(), header, lines);
    ASSERT_EQ(correction.result, SaveResult::Saved);
    header.saveStamp = correction.saveStamp;  // as the window holds what it saved
    const std::vector<StoredLine> stored = storedLines(saved.recordNumber);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].quantity, -3);
    EXPECT_EQ(stored[0].netCost, 12.5);
    EXPECT_EQ(stored[0].total, -37.5);
    EXPECT_EQ(stored[0].lot, "L-1");
    EXPECT_FALSE(stored[0].expiry.isNull());
    EXPECT_TRUE(stored[1].expiry.isNull());
    EXPECT_EQ(stored[1].lot, "L-2");
    const std::vector<ReturnLine> again = loadReturnLines(db(), saved.recordNumber);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].quantity, inv::Decimal(3));
    EXPECT_EQ(again[0].total, inv::Decimal::fromDouble(37.5));
    EXPECT_TRUE(loadReturnHeader(db(), saved.recordNumber)->correctionEntry);

    // No line left: the header stays, the earlier lines go.
    header.correctionEntry = false;
    ASSERT_EQ(saveReturn(db(), header, {}).result, SaveResult::Saved);
    EXPECT_TRUE(storedLines(saved.recordNumber).empty());
    EXPECT_TRUE(loadReturnHeader(db(), saved.recordNumber));
}

// A line whose item left the product master is still read, so that saving again keeps it; a
// header whose supplier left the file still loads.
TEST_P(ReturnDocumentTest, LinesAndHeadersOfItemsAndSuppliersNoLongerOnFileStillLoad) {
    addReturn(2, "RET-1", {{kAmoxicillin, 1}, {"99999", 2, 3}});
    db().execute("UPDATE tbInvRRHeader SET SupplierID = '77' WHERE RecordNumber = 2");
    const std::vector<ReturnLine> lines = loadReturnLines(db(), 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].itemID, "99999");
    EXPECT_EQ(lines[1].description, "");
    const auto header = loadReturnHeader(db(), 2);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->supplierID, "77");
    EXPECT_EQ(header->supplierName, "");
    EXPECT_FALSE(loadReturnHeader(db(), 42));
}

// A return posted on another workstation meanwhile is not changed; one deleted meanwhile is
// refused, and no new return is made of it.
TEST_P(ReturnDocumentTest, ReturnsPostedOrDeletedMeanwhile) {
    addReturn(2, "RET-1", {{kAmoxicillin, 1}});
    post(2);
    ReturnHeader header = returnHeader("RET-1");
    header.recordNumber = 2;
    const SaveOutcome posted = saveReturn(db(), header, {returnLine(kAmoxicillin, 4)});
    EXPECT_EQ(posted.result, SaveResult::AlreadyPosted);
    ASSERT_EQ(storedLines(2).size(), 1u);
    EXPECT_EQ(storedLines(2)[0].quantity, 1);

    addReturn(3, "RET-2", {{kAmoxicillin, 1}});
    db().execute("DELETE FROM tbInvRRDetails WHERE RecordNumber = 3");
    db().execute("DELETE FROM tbInvRRHeader WHERE RecordNumber = 3");
    header.recordNumber = 3;
    header.documentNumber = "RET-2";
    EXPECT_EQ(saveReturn(db(), header, {returnLine(kAmoxicillin, 4)}).result, SaveResult::NoLongerOnFile);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE TransNum = 'RET-2'"), 0);
    EXPECT_TRUE(storedLines(3).empty());
}

// A save that fails part-way keeps nothing: no header, no line, no record number used.
TEST_P(ReturnDocumentTest, AFailedSaveKeepsNothing) {
    const ReturnLine tooLongLot = returnLine(kGauze, 1, 2, QString(31, QLatin1Char('L')));
    EXPECT_THROW(saveReturn(db(), returnHeader(), {returnLine(kAmoxicillin, 1), tooLongLot}), inv::Error);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber <> 1"), 0);
    EXPECT_EQ(saveReturn(db(), returnHeader(), {returnLine(kAmoxicillin, 1)}).recordNumber, 2);
}

// Two workstations return the same invoice line at the same moment: the second save waits for
// the first and then counts what it returned, so together they never exceed the invoice.
TEST_P(ReturnDocumentTest, TwoWorkstationsReturningTheSameInvoiceLine) {
    const auto other = database().openAnother();
    db::Transaction first(*other);
    ASSERT_EQ(saveReturn(*other, returnHeader("RET-A"), {returnLine(kAmoxicillin, 7)}).result,
              SaveResult::Saved);

    std::atomic<bool> done = false;
    SaveOutcome second;
    std::thread workstation([&] {
        try {
            const auto connection = database().openAnother();
            second = saveReturn(*connection, returnHeader("RET-B"), {returnLine(kAmoxicillin, 5)});
        } catch (const inv::Error& error) {
            ADD_FAILURE() << error.what();
        }
        done = true;
    });
    QThread::msleep(300);
    EXPECT_FALSE(done) << "the second save waits for the first";
    first.commit();
    workstation.join();
    EXPECT_EQ(second.result, SaveResult::OverReturned);
    EXPECT_EQ(second.overReturn.figures.returned, inv::Decimal(7));
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS'"), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnDocumentTest);

}  // namespace
