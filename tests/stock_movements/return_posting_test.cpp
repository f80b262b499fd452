#include "ReturnFixture.h"

using namespace returns_test;
using namespace stock_movements;

namespace {

class ReturnPostingTest : public ReturnTest {
protected:
    struct CardRow {
        QString item;
        double quantity;
        QString refNum;
        QString target;
        bool balanceEmpty;
        bool amountEmpty;
    };
    std::vector<CardRow> returnRows() {
        db::Recordset rows = db().open(
            "SELECT ItemID, Quantity, RefNum, TargetLocationID, Balance, Amount FROM tbInvStockCard "
            "WHERE SummaryCode = 'RS' ORDER BY StockCardID");
        std::vector<CardRow> result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            result.push_back({rows.text("ItemID"), rows.number("Quantity"), rows.text("RefNum"),
                              rows.text("TargetLocationID"), rows.isNull("Balance"), rows.isNull("Amount")});
        return result;
    }
};

// A return saved by the return window and posted by the return register takes the goods off
// the shelf; a correction entry of it, saved and posted the same way, puts part of them back.
// The balance rule over the stock card agrees with the balances after each posting.
TEST_P(ReturnPostingTest, AReturnAndItsCorrectionPostedOneAfterTheOther) {
    const SaveOutcome saved = saveReturn(
        db(), returnHeader("RET-1"),
        {returnLine(kAmoxicillin, 4, 12.5, "L-1"), returnLine(kAmoxicillin, 2, 12.5, "L-2"), returnLine(kGauze, 5, 2)});
    ASSERT_EQ(saved.result, SaveResult::Saved);
    ASSERT_EQ(post(saved.recordNumber), database::PostingResult::Posted);
    EXPECT_EQ(onHand(kAmoxicillin), 4);
    EXPECT_EQ(onHand(kGauze), 0);
    const std::vector<CardRow> rows = returnRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].quantity, 4);
    EXPECT_EQ(rows[0].refNum, "RET-1");
    EXPECT_EQ(rows[0].target, "1");
    EXPECT_TRUE(rows[0].balanceEmpty);
    EXPECT_TRUE(rows[0].amountEmpty);
    test_support::expectLedgerMatchesBalances(db());

    // Four of the six capsules were sent back by mistake: the correction of RET-1 takes its
    // number and invoice and gives them back.
    const SaveOutcome correction =
        saveReturn(db(), returnHeader("RET-1", true), {returnLine(kAmoxicillin, 4, 12.5, "L-1")});
    ASSERT_EQ(correction.result, SaveResult::Saved);
    ASSERT_EQ(post(correction.recordNumber), database::PostingResult::Posted);
    EXPECT_EQ(onHand(kAmoxicillin), 8);
    EXPECT_EQ(returnRows().back().quantity, -4);
    test_support::expectLedgerMatchesBalances(db());

    // What the invoice still allows follows: 10 received, 6 - 4 returned.
    EXPECT_EQ(saveReturn(db(), returnHeader("RET-2"), {returnLine(kAmoxicillin, 9)}).result,
              SaveResult::OverReturned);
    EXPECT_EQ(saveReturn(db(), returnHeader("RET-2"), {returnLine(kAmoxicillin, 8)}).result, SaveResult::Saved);

    // A posted return is posted once.
    EXPECT_EQ(post(saved.recordNumber), database::PostingResult::AlreadyPosted);
    EXPECT_EQ(onHand(kAmoxicillin), 8);
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnPostingTest);

}  // namespace
