/*
 * Drives purchase-order lines and headers through their receiving states (hold, release, post) and
 * checks the database after each step. The state is read straight from tbInvPODetails and
 * tbInvPOHeader rather than through the code under test. Every step runs in its own committed
 * transaction, except where a test needs work done outside one. The last test posts whole
 * receiving documents of the sample orders and checks the stock they add against what each line
 * ordered.
 */
#include "SampleOrders.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderStates.h"
#include "receiving/ReceivingPosting.h"
#include "support/LedgerCheck.h"

using namespace purchase_orders;

namespace {

class OrderStatesTest : public po_test::SampleOrdersTest {
protected:
    QString lineState(int record, int sequence) {
        return db().scalar("SELECT COALESCE(OrderStatus, 'U') || '/' || CAST(COALESCE(QuantityRecv, 0) AS INTEGER) "
                           "|| '/' || CAST(COALESCE(BackOrder, 0) AS INTEGER) FROM tbInvPODetails "
                           "WHERE RecordNumber = ? AND SequenceNumber = ?",
                           {record, sequence}).toString();
    }
    QString orderState(int record) {
        return db().scalar("SELECT OrderStatus FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();
    }
    // The commit is reached only if work returns, so an exception skips it and passes on to the
    // caller's EXPECT_THROW.
    template <class F>
    void inTransaction(F work) {
        db::Transaction transaction(db());
        work();
        transaction.commit();
    }
};

// Receiving holds, releases and posts lines of PO-0003 (4 units of line 1, 5 of line 2, ...):
// the lines and the header follow (state/received/owed).
TEST_P(OrderStatesTest, ReceivingMovesLinesAndHeaderThroughTheirStates) {
    // A held line reads X with nothing received or owed yet.
    inTransaction([&] { holdLines(db(), 3, {1, 2}); });
    EXPECT_EQ(lineState(3, 1), "X/0/0");
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 3, {2}); }), inv::Error);  // held already

    // Releasing the held line puts it back to U, and the header stays U because nothing was
    // received.
    inTransaction([&] { releaseLines(db(), 3, {2}); });
    EXPECT_EQ(lineState(3, 2), "U/0/0");
    EXPECT_EQ(orderState(3), "U");

    inTransaction([&] { postLines(db(), 3, {{1, 3}}); });
    EXPECT_EQ(lineState(3, 1), "B/3/1");
    EXPECT_EQ(orderState(3), "B");
    EXPECT_THROW(inTransaction([&] { postLines(db(), 3, {{2, 1}}); }), inv::Error);  // not held

    // The rest of the back order on a second report, then everything else.
    inTransaction([&] { holdLines(db(), 3, {1, 2, 3, 4}); });
    // Releasing a back-ordered line restores B/3/1, not U, so its receipt so far is kept.
    inTransaction([&] { releaseLines(db(), 3, {1}); });
    EXPECT_EQ(lineState(3, 1), "B/3/1");
    inTransaction([&] {
        holdLines(db(), 3, {1});
        postLines(db(), 3, {{1, 1}, {2, 5}, {3, 6}});
    });
    EXPECT_EQ(lineState(3, 1), "P/4/0");
    EXPECT_EQ(orderState(3), "B");
    inTransaction([&] { postLines(db(), 3, {{4, 7}}); });
    EXPECT_EQ(orderState(3), "P");
    // Once the order is P, its lines can no longer be held.
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 3, {1}); }), inv::Error);  // complete
}

TEST_P(OrderStatesTest, ReorderedLinesAndWorkOutsideATransactionAreRefused) {
    // Giving order 4's back-ordered lines a re-order number makes holding them fail.
    db().execute("UPDATE tbInvPODetails SET RePONumber = 9 WHERE RecordNumber = 4 AND OrderStatus = 'B'");
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 4, {2}); }), inv::Error);
    // Without a transaction the hold is refused and the line stays U/0/0.
    EXPECT_THROW(holdLines(db(), 3, {1}), inv::Error);
    EXPECT_EQ(lineState(3, 1), "U/0/0");
}

// Receiving against the sample's orders counts their units: posting the open receipt of PO-0002
// completes each line with what it ordered and raises the stock by as much; the rest of
// PO-0004's back order, received on a report of its own, completes that order too.
TEST_P(OrderStatesTest, PostingReceiptsOfTheSampleOrdersCountsTheirUnits) {
    const auto onHand = [&](const QString& location, const QString& item) {
        return db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?", {location, item}).toDouble();
    };
    // Posts the receiving document with that record number as user E1002 at the server's time, and
    // returns only the outcome.
    const auto post = [&](int record) {
        database::PostingRequest request;
        request.recordNumber = record;
        request.userID = "E1002";
        request.serverDate = db().serverNow();
        return receiving::postReceivingDocument(db(), request).result;
    };
    // The ordered quantities and stock levels are read before posting, so each expectation comes
    // from the sample itself.
    const db::Recordset ordered =
        db().open("SELECT SequenceNumber, ItemID, Quantity FROM tbInvPODetails WHERE RecordNumber = 2 ORDER BY SequenceNumber");
    ASSERT_EQ(ordered.recordCount(), 4);
    std::vector<double> before;
    for (int row = 0; row < ordered.recordCount(); ++row)
        before.push_back(onHand("1", ordered.valueAt(row, 1).toString()));

    ASSERT_EQ(post(2), database::PostingResult::Posted);
    for (int row = 0; row < ordered.recordCount(); ++row) {
        const double units = ordered.valueAt(row, 2).toDouble();
        SCOPED_TRACE(ordered.valueAt(row, 1).toString().toStdString());
        // arg of a whole double such as 10 prints "10", which matches the integer cast in
        // lineState.
        EXPECT_EQ(lineState(2, ordered.valueAt(row, 0).toInt()), QStringLiteral("P/%1/0").arg(units));
        EXPECT_EQ(onHand("1", ordered.valueAt(row, 1).toString()), before[row] + units);
    }
    EXPECT_EQ(orderState(2), "P");

    EXPECT_EQ(lineState(4, 2), "B/2/2");
    const double owedBefore = onHand("19", "10004");
    test_support::addReceivingHeader(db(), {.recordNumber = 4, .transNum = "SI-56200", .supplierID = "1",
                                            .transDate = db().serverNow().addSecs(-60), .poNumber = "PO-0004",
                                            .poRecordNumber = 4});
    test_support::addReceivingLine(db(), {.recordNumber = 4, .itemID = "10004", .quantity = 2, .netCost = 950,
                                          .listCost = 950, .packing = 10, .qtyOrdered = 4, .poRecordNumber = 4,
                                          .poSequenceNumber = 2});
    // The PO line has to be held before its receipt can be posted.
    inTransaction([&] { holdLines(db(), 4, {2}); });
    ASSERT_EQ(post(4), database::PostingResult::Posted);
    EXPECT_EQ(lineState(4, 2), "P/4/0");
    EXPECT_EQ(orderState(4), "P");
    EXPECT_EQ(onHand("19", "10004"), owedBefore + 2);
    // The ledger totals must still agree with the stock balances after both postings.
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(OrderStatesTest);

}  // namespace
