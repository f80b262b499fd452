#include "SampleOrders.h"
#include "platform/core/Error.h"
#include "purchase_orders/OrderStates.h"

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
    template <class F>
    void inTransaction(F work) {
        db::Transaction transaction(db());
        work();
        transaction.commit();
    }
};

// Receiving holds, releases and posts lines of PO-0003 (4 packs of line 1, 5 of line 2, ...):
// the lines and the header follow (state/received/owed).
TEST_P(OrderStatesTest, ReceivingMovesLinesAndHeaderThroughTheirStates) {
    inTransaction([&] { holdLines(db(), 3, {1, 2}); });
    EXPECT_EQ(lineState(3, 1), "X/0/0");
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 3, {2}); }), inv::Error);  // held already

    inTransaction([&] { releaseLines(db(), 3, {2}); });
    EXPECT_EQ(lineState(3, 2), "U/0/0");
    EXPECT_EQ(orderState(3), "U");

    inTransaction([&] { postLines(db(), 3, {{1, 3}}); });
    EXPECT_EQ(lineState(3, 1), "B/3/1");
    EXPECT_EQ(orderState(3), "B");
    EXPECT_THROW(inTransaction([&] { postLines(db(), 3, {{2, 1}}); }), inv::Error);  // not held

    // The rest of the back order on a second report, then everything else.
    inTransaction([&] { holdLines(db(), 3, {1, 2, 3, 4}); });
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
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 3, {1}); }), inv::Error);  // complete
}

TEST_P(OrderStatesTest, ReorderedLinesAndWorkOutsideATransactionAreRefused) {
    db().execute("UPDATE tbInvPODetails SET RePONumber = 9 WHERE RecordNumber = 4 AND OrderStatus = 'B'");
    EXPECT_THROW(inTransaction([&] { holdLines(db(), 4, {2}); }), inv::Error);
    EXPECT_THROW(holdLines(db(), 3, {1}), inv::Error);
    EXPECT_EQ(lineState(3, 1), "U/0/0");
}

INVENTORY_INSTANTIATE_BACKENDS(OrderStatesTest);

}  // namespace
