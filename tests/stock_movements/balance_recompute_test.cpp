#include "StockFixture.h"

#include "database/ledger/BalanceLock.h"
#include "database/ledger/BalanceRecompute.h"
#include "platform/core/Error.h"
#include "stock_movements/BalanceRun.h"

#include <QElapsedTimer>
#include <QThread>
#include <thread>
#include <vector>

using namespace stock_test;
using stock_movements::BalanceRun;

namespace {

// The stock card of the box of paracetamol at the warehouse, in the order it was written, with
// the balance the rule gives after each row in ledger order (date, then the order written): a
// count resets the balance (a receipt written just before it at the same second is part of it, a
// withdrawal written after it at that second comes off it); a credit memo sets the balance it
// recorded.
struct CardRow {
    const char* code;
    double quantity;
    QDateTime when;
    QVariant balance;  // as recorded by counts and memos
    const char* expected;
};
const CardRow kCard[] = {
    {"PU", 100, day(1), {}, "100"},       {"WD", 30, day(2), {}, "70"},
    {"PU", 7, day(2, 12), {}, "77"},      {"AD", 50, day(2, 12), 50, "50"},
    {"WD", 5, day(2, 12), {}, "45"},      {"RT", 10, day(3), {}, "55"},
    {"CM", 4, day(3, 9), 64, "64"},       {"RS", 4, day(4), {}, "60"},
    {"PH", 1.5, day(5), {}, "58.5"},
};

class BalanceRecomputeTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        for (const CardRow& row : kCard)
            test_support::addStockCard(db(), {.itemID = "10001", .transDate = row.when, .quantity = row.quantity,
                                              .summaryCode = row.code, .balance = row.balance});
        test_support::addStockCard(db(), {.itemID = "10002", .transDate = day(1), .quantity = 20});
        test_support::addStockCard(db(), {.itemID = "10002", .transDate = day(2), .quantity = 5,
                                          .summaryCode = "WD"});
        test_support::addStockCard(db(), {.locationID = "20", .itemID = "10001", .transDate = day(1), .quantity = 9});
        test_support::addItem(db(), {.itemID = "10003", .itemName = "GAUZE PAD"});
        test_support::addInvent(db(), {.locationID = "19", .itemID = "10003", .onHand = 12});
        // What a broken update left behind.
        db().execute("UPDATE tbInvStockCard SET Balance = 999 WHERE SummaryCode NOT IN ('AD', 'CM')");
        db().execute("UPDATE tbInvent SET OnHand = 777");
    }
    std::vector<inv::Decimal> balances(const QString& item, const QString& location = "19") {
        const db::Recordset rows = db().open(
            "SELECT Balance FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? ORDER BY StockCardID",
            {location, item});
        std::vector<inv::Decimal> list;
        for (int row = 0; row < rows.recordCount(); ++row)
            list.push_back(inv::Decimal::fromDouble(rows.valueAt(row, 0).toDouble()).roundedHalfEven(5));
        return list;
    }
    std::vector<inv::Decimal> expectedCard() {
        std::vector<inv::Decimal> list;
        for (const CardRow& row : kCard)
            list.push_back(dec(row.expected));
        return list;
    }
    // Every pair of the fixture as the rule has it.
    void expectRecomputed(const QString& location) {
        if (location == "19") {
            EXPECT_EQ(onHand("10001"), dec("58.5"));
            EXPECT_EQ(onHand("10002"), dec("15"));
            EXPECT_EQ(onHand("10003"), dec("0"));
            EXPECT_EQ(balances("10001"), expectedCard());
        } else {
            EXPECT_EQ(onHand("10001", "20"), dec("9"));
        }
        std::vector<database::ledger::StockKey> keys;
        for (const char* item : {"10001", "10002", "10003"})
            if (count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ? AND ItemID = ?", {location, item}))
                keys.push_back({item, location});
        test_support::expectLedgerMatchesBalances(db(), keys);
    }
    void expectUntouched(const QString& location) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ? AND OnHand <> 777", {location}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = ? AND SummaryCode NOT IN ('AD', 'CM') "
                        "AND Balance <> 999",
                        {location}),
                  0);
    }
};

// The running balances of one item at one location, row by row, and nothing else; a second
// update finds nothing to change.
TEST_P(BalanceRecomputeTest, RunningBalancesFollowTheRuleRowByRow) {
    db().call("sp_Inv_UpdateBalance", {"10001", "19"});
    EXPECT_EQ(balances("10001"), expectedCard());
    EXPECT_EQ(balances("10002"), (std::vector<inv::Decimal>{dec("999"), dec("999")}));
    EXPECT_EQ(balances("10001", "20"), std::vector<inv::Decimal>{dec("999")});
    EXPECT_EQ(onHand("10001"), dec("777"));
}

// Recompute restores OnHand from the stock card for every item of the location (0 for an item
// without movements), with the running balances; other locations stay as they are.
TEST_P(BalanceRecomputeTest, RecomputeRestoresOnHand) {
    db().call("sp_Inv_RecomputeBalance", {"19"});
    expectRecomputed("19");
    EXPECT_EQ(balances("10002"), (std::vector<inv::Decimal>{dec("20"), dec("15")}));
    expectUntouched("20");
}

// The lists of items kept at locations, with the location's and the item's names: every
// location in location and item order, or one location.
TEST_P(BalanceRecomputeTest, ItemsAndLocationsAreListedInLocationAndItemOrder) {
    const auto listed = [&](const db::Recordset& rows) {
        QStringList list;
        for (int row = 0; row < rows.recordCount(); ++row)
            list << QStringList{rows.valueAt(row, rows.fieldIndex("LocationID")).toString(),
                                rows.valueAt(row, rows.fieldIndex("Code")).toString(),
                                rows.valueAt(row, rows.fieldIndex("Location")).toString()}
                        .join('/');
        return list;
    };
    EXPECT_EQ(listed(db().call("sp_Inv_List_ItemsAndLocation", {})),
              (QStringList{"19/10001/PHARMACY WAREHOUSE", "19/10002/PHARMACY WAREHOUSE",
                           "19/10003/PHARMACY WAREHOUSE", "20/10001/EMERGENCY ROOM"}));
    const db::Recordset warehouse = db().call("sp_Inv_List_ItemsAndLocation_PerLocation", {"19 "});
    EXPECT_EQ(listed(warehouse), (QStringList{"19/10001/PHARMACY WAREHOUSE", "19/10002/PHARMACY WAREHOUSE",
                                              "19/10003/PHARMACY WAREHOUSE"}));
    EXPECT_EQ(warehouse.valueAt(2, warehouse.fieldIndex("Description")).toString(), "GAUZE PAD");
}

// A run over every location, a block of one item at a time, reports each block before it runs
// and ends with every item counted.
TEST_P(BalanceRecomputeTest, RunOverEveryLocationReportsItsProgress) {
    BalanceRun run(db(), BalanceRun::Work::OnHand, std::nullopt);
    run.setBlockItems(1);
    std::vector<BalanceRun::Progress> seen;
    EXPECT_EQ(run.run([&](const BalanceRun::Progress& p) {
                  seen.push_back(p);
                  return true;
              }),
              BalanceRun::Outcome::Finished);
    expectRecomputed("19");
    expectRecomputed("20");
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].done, qint64(i + 1));
        EXPECT_EQ(seen[i].total, 4);
    }
    EXPECT_EQ(seen[0].location, "PHARMACY WAREHOUSE");
    EXPECT_EQ(seen[0].item, "PARACETAMOL 500MG BOX");
    EXPECT_EQ(seen[3].location, "EMERGENCY ROOM");
}

// Stopped, or failing, inside a location: that location is as it was before the run, blocks
// already done included; locations finished before it stay finished.
TEST_P(BalanceRecomputeTest, StoppedOrFailedRunLeavesTheLocationAsItWas) {
    const auto runUntil = [&](BalanceRun::Work work, int stopAtBlock, bool fail) {
        BalanceRun run(db(), work, std::nullopt);
        run.setBlockItems(1);
        int blocks = 0;
        return run.run([&](const BalanceRun::Progress&) {
            if (++blocks < stopAtBlock)
                return true;
            if (fail)  // the stock card gone from under the next block
                db().execute("ALTER TABLE tbInvStockCard RENAME TO tbInvStockCardGone");
            return fail;  // a failure goes on into the next block, a stop ends here
        });
    };
    EXPECT_EQ(runUntil(BalanceRun::Work::OnHand, 3, false), BalanceRun::Outcome::Stopped);
    expectUntouched("19");
    expectUntouched("20");

    EXPECT_THROW(runUntil(BalanceRun::Work::RunningBalances, 2, true), inv::Error);
    expectUntouched("19");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard"), 12);

    EXPECT_EQ(runUntil(BalanceRun::Work::OnHand, 4, false), BalanceRun::Outcome::Stopped);
    expectRecomputed("19");
    expectUntouched("20");
}

// A back-dated posting in flight holds its item's balance row and then rewrites the item's
// running balances. A recompute that starts meanwhile waits for it before writing anything, so
// the two never deadlock, and the posting's movement is in the recomputed figures.
TEST_P(BalanceRecomputeTest, RecomputeWaitsForAPostingInFlight) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite serialises writers by its write lock";
    db::Transaction posting(db());
    database::ledger::lockStock(db(), {{"10001", "19"}});
    QString recomputeError;
    std::thread recompute([&] {
        try {
            const auto workstation = database().openAnother();
            workstation->call("sp_Inv_RecomputeBalance", {"19"});
        } catch (const inv::Error& error) {
            recomputeError = error.description();
        }
    });
    const auto observer = database().openAnother();
    QElapsedTimer waited;
    waited.start();
    while (observer->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                            "AND wait_event_type = 'Lock'")
                   .toInt() == 0 &&
           waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_LT(waited.elapsed(), 10000) << "the recompute never waited";
    test_support::addStockCard(db(), {.itemID = "10001", .transDate = day(3, 12), .quantity = 10});
    QString postingError;
    try {
        database::ledger::updateItemRunningBalances(db(), "19", "10001");
        posting.commit();
    } catch (const inv::Error& error) {
        postingError = error.description();
    }
    recompute.join();
    EXPECT_TRUE(postingError.isEmpty()) << postingError.toStdString();
    EXPECT_TRUE(recomputeError.isEmpty()) << recomputeError.toStdString();
    EXPECT_EQ(onHand("10001"), dec("68.5"));
    expectUntouched("20");
    test_support::expectLedgerMatchesBalances(db(), {{"10001", "19"}, {"10002", "19"}, {"10003", "19"}});
}

INVENTORY_INSTANTIATE_BACKENDS(BalanceRecomputeTest);

}  // namespace
