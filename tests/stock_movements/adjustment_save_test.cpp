#include "StockFixture.h"

#include "platform/core/Error.h"
#include "stock_movements/AdjustmentSave.h"

using namespace stock_test;
using stock_movements::Adjustment;
using stock_movements::AdjustmentKind;

namespace {

// Item 10001 at the warehouse: 100 received on the 1st, 30 withdrawn on the 2nd, 10 received
// by transfer on the 3rd; 80 on hand.
class AdjustmentSaveTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        post("PU", 100, day(1));
        post("WD", 30, day(2));
        post("RT", 10, day(3));
    }
    stock_movements::AdjustmentResult save(AdjustmentKind kind, const QDateTime& when, const char* quantity,
                                           const QString& audit = QString()) {
        Adjustment a;
        a.kind = kind;
        a.locationID = "19";
        a.itemID = "10001";
        a.documentNumber = "CS-7";
        a.transDate = when;
        a.quantity = dec(quantity);
        a.expiry = QDate(2026, 5, 31);
        a.userID = "ADMIN";
        a.auditText = audit;
        return stock_movements::saveAdjustment(db(), a);
    }
};

// The balance rule for counts and credit memos: the figure the adjustment sets at its moment,
// and the on-hand quantity after it (that figure plus the movements strictly after it). The
// adjustment row, the stock-card row and the balance all carry the same figure.
TEST_P(AdjustmentSaveTest, BalanceRuleForCountsAndCreditMemos) {
    const struct {
        const char* name;
        AdjustmentKind kind;
        QDateTime when;
        const char* quantity;
        const char* setBalance;
        const char* onHand;
    } cases[] = {
        {"count after every movement", AdjustmentKind::PhysicalCount, day(4), "50", "50", "50"},
        {"count before later movements", AdjustmentKind::PhysicalCount, day(1, 12), "50", "50", "30"},
        {"count at the second of a withdrawal", AdjustmentKind::PhysicalCount, day(2), "50", "50", "60"},
        {"count of nothing", AdjustmentKind::PhysicalCount, day(4), "0", "0", "0"},
        {"credit memo now", AdjustmentKind::CreditMemo, day(4), "5", "85", "85"},
        {"credit memo back-dated", AdjustmentKind::CreditMemo, day(1, 12), "5", "105", "85"},
        {"credit memo keeps decimals", AdjustmentKind::CreditMemo, day(4), "2.5", "82.5", "82.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM tbInvAdjustment");
        db().execute("DELETE FROM tbInvStockCard WHERE SummaryCode IN ('AD', 'CM')");
        db().execute("UPDATE tbInvent SET OnHand = 80, ManualCount = NULL, LastInventoryCount = NULL "
                     "WHERE LocationID = '19' AND ItemID = '10001'");

        const auto result = save(c.kind, c.when, c.quantity);
        EXPECT_EQ(result.oldBalance, dec("80"));
        EXPECT_EQ(result.newBalance, dec(c.setBalance));
        EXPECT_EQ(onHand(), dec(c.onHand));
        test_support::expectLedgerMatchesBalances(db());
        EXPECT_EQ(decimal("SELECT ManualCount FROM tbInvent WHERE LocationID = '19' AND ItemID = '10001'"),
                  dec(c.setBalance));
        EXPECT_EQ(db().scalar("SELECT LastInventoryCount FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'")
                      .toDateTime(),
                  c.when);
        const db::Recordset row = db().open(
            "SELECT OldBalance, NewBalance, TransNum, UserID, AverageCost FROM tbInvAdjustment");
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_DOUBLE_EQ(row.number("OldBalance"), 80);
        EXPECT_EQ(inv::Decimal::fromDouble(row.number("NewBalance")), dec(c.setBalance));
        EXPECT_EQ(row.text("TransNum"), "CS-7");
        EXPECT_DOUBLE_EQ(row.number("AverageCost"), 150);
        const bool memo = c.kind == AdjustmentKind::CreditMemo;
        const db::Recordset card = db().open(
            "SELECT SummaryCode, Quantity, Balance, RefNum, NetCost, Consumption_Date FROM tbInvStockCard "
            "WHERE SummaryCode IN ('AD', 'CM')");
        ASSERT_EQ(card.recordCount(), 1);
        EXPECT_EQ(card.text("SummaryCode"), memo ? "CM" : "AD");
        EXPECT_EQ(inv::Decimal::fromDouble(card.number("Quantity")), dec(c.quantity));
        EXPECT_EQ(inv::Decimal::fromDouble(card.number("Balance")), dec(c.setBalance));
        EXPECT_EQ(card.number("NetCost"), memo ? 150 : 0);
        EXPECT_EQ(card.date("Consumption_Date"), QDate(2026, 5, 31));
    }
}

// A later count on record keeps the balance; the rows are written all the same and the expiry is
// replaced. A count at exactly the recorded moment recomputes the balance.
TEST_P(AdjustmentSaveTest, LaterCountOnRecord) {
    save(AdjustmentKind::PhysicalCount, day(3, 12), "70");
    ASSERT_EQ(onHand(), dec("70"));
    db().execute("UPDATE tbInvent SET ExpiryDate = NULL");

    for (AdjustmentKind kind : {AdjustmentKind::PhysicalCount, AdjustmentKind::CreditMemo})
        save(kind, day(2, 12), "10");
    EXPECT_EQ(onHand(), dec("70"));
    test_support::expectLedgerMatchesBalances(db());
    EXPECT_EQ(decimal("SELECT ManualCount FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'"), dec("70"));
    EXPECT_EQ(db().scalar("SELECT LastInventoryCount FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'")
                  .toDateTime(),
              day(3, 12));
    EXPECT_EQ(db().scalar("SELECT ExpiryDate FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'")
                  .toDateTime()
                  .date(),
              QDate(2026, 5, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvAdjustment"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN ('AD', 'CM')"), 3);

    save(AdjustmentKind::PhysicalCount, day(3, 12), "64");
    EXPECT_EQ(onHand(), dec("64"));
    test_support::expectLedgerMatchesBalances(db());
}

// A save that fails half-way leaves nothing behind: no adjustment row, the balance as it was, no
// stock-card row.
TEST_P(AdjustmentSaveTest, AFailedSaveLeavesNothing) {
    db().execute("DROP TABLE tbInvUserLog");
    EXPECT_THROW(save(AdjustmentKind::PhysicalCount, day(4), "50", "Update Physical Count From 80 to 50"),
                 inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvAdjustment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'AD'"), 0);
    EXPECT_EQ(onHand(), dec("80"));
    EXPECT_TRUE(db().scalar("SELECT LastInventoryCount FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'")
                    .isNull());
}

// An item that is not in the product master, or no location, is refused before anything is
// written.
TEST_P(AdjustmentSaveTest, UnknownItemOrNoLocationIsRefused) {
    Adjustment a;
    a.locationID = "19";
    a.itemID = "99999";
    a.transDate = day(4);
    a.quantity = dec("5");
    EXPECT_THROW(stock_movements::saveAdjustment(db(), a), inv::Error);
    a.itemID = "10001";
    a.locationID = "";
    EXPECT_THROW(stock_movements::saveAdjustment(db(), a), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent WHERE ItemID = '99999' OR LocationID = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvAdjustment"), 0);
}

INVENTORY_INSTANTIATE_BACKENDS(AdjustmentSaveTest);

}  // namespace
