#include "database/ledger/BalanceLock.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

using database::ledger::lockStock;
using test_support::DatabaseTest;
using test_support::someDay;

namespace {

class BalanceLockTest : public DatabaseTest {};

TEST_P(BalanceLockTest, RefusedOutsideATransaction) {
    EXPECT_THROW(lockStock(db(), {{"A", "19"}}), inv::Error);
}

// Existing rows are read as they stand; a missing one is made with nothing on hand; every key
// comes back once, by item, then location.
TEST_P(BalanceLockTest, ReadsTheRowsAndCreatesTheMissingOnes) {
    test_support::addInvent(db(), {.locationID = "22", .itemID = "B", .onHand = 7, .adsStock = 2,
                                   .lastInventoryCount = someDay()});
    test_support::addInvent(db(), {.locationID = "19", .itemID = "B", .onHand = 3.5});
    db::Transaction transaction(db());
    const auto rows = lockStock(db(), {{"B", "22"}, {"A", "19"}, {"B", "19"}, {"B", "22"}});
    transaction.commit();

    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, (database::ledger::StockKey{"A", "19"}));
    EXPECT_EQ(rows[1].key, (database::ledger::StockKey{"B", "19"}));
    EXPECT_EQ(rows[2].key, (database::ledger::StockKey{"B", "22"}));
    EXPECT_TRUE(rows[0].onHand.isZero());
    EXPECT_EQ(rows[1].onHand, inv::Decimal::fromUnits(35, 1));
    EXPECT_FALSE(rows[1].lastInventoryCount.isValid());
    EXPECT_EQ(rows[2].onHand, inv::Decimal(7));
    EXPECT_EQ(rows[2].adsStock, inv::Decimal(2));
    EXPECT_EQ(rows[2].lastInventoryCount, someDay());
    EXPECT_EQ(db().scalar("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = ?",
                          {"A", "19"}).toString(), QStringLiteral("0"));
}

TEST_P(BalanceLockTest, APostingThatFailsLeavesNoNewRow) {
    {
        db::Transaction transaction(db());
        lockStock(db(), {{"A", "19"}});
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvent").toInt(), 0);
}

// Another workstation touching the same stock waits until the holder commits, and then reads
// what the holder wrote; a missing row that the holder created is waited for too, never made
// twice. (On SQLite the transaction's write lock already makes every writer wait.)
TEST_P(BalanceLockTest, AnotherWorkstationWaitsForTheRowsAndSeesTheCommittedFigures) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite serialises writers by its write lock";
    test_support::addInvent(db(), {.itemID = "A", .onHand = 5});
    auto other = database().openAnother();
    // A wait turns into a failure instead of hanging the test.
    other->executeScript("SET lock_timeout = '200ms'");
    {
        db::Transaction mine(db());
        lockStock(db(), {{"A", "19"}, {"N", "19"}});
        for (const char* item : {"A", "N"}) {
            db::Transaction theirs(*other);
            EXPECT_THROW(lockStock(*other, {{item, "19"}}), inv::Error) << item;
        }
        db().execute("UPDATE tbInvent SET OnHand = OnHand + 1 WHERE LocationID = '19'");
        mine.commit();
    }
    db::Transaction theirs(*other);
    const auto rows = lockStock(*other, {{"A", "19"}, {"N", "19"}});
    theirs.commit();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].onHand, inv::Decimal(6));
    EXPECT_EQ(rows[1].onHand, inv::Decimal(1));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvent").toInt(), 2);
}

// The lock order: an item's master row is held before any of its balance rows, so a writer of
// the item anywhere waits for the holder; an item whose average cost moves is held at every
// location; other items and other rows of a held item's locations stay free.
TEST_P(BalanceLockTest, MasterRowsFirstAndWholeItemsAtEveryLocation) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite serialises writers by its write lock";
    for (const char* item : {"A", "B", "C"}) {
        test_support::addItem(db(), {.itemID = item});
        for (const char* location : {"19", "22"})
            test_support::addInvent(db(), {.locationID = location, .itemID = item});
    }
    auto other = database().openAnother();
    other->executeScript("SET lock_timeout = '200ms'");
    const auto waits = [&](const std::vector<database::ledger::StockKey>& keys, const QStringList& whole) {
        db::Transaction theirs(*other);
        try {
            lockStock(*other, keys, whole);
            return false;
        } catch (const inv::Error&) {
            return true;
        }
    };
    db::Transaction mine(db());
    lockStock(db(), {{"A", "19"}}, {"B"});
    const struct {
        const char* name;
        std::vector<database::ledger::StockKey> keys;
        QStringList whole;
        bool waits;
    } cases[] = {
        {"the held item at another location", {{"A", "22"}}, {}, true},
        {"the item held at every location", {{"B", "22"}}, {}, true},
        {"another item", {{"C", "19"}}, {"C"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(waits(c.keys, c.whole), c.waits) << c.name;
    // A balance row of the held item, written without the ledger's locks, waits as well.
    db::Transaction theirs(*other);
    EXPECT_THROW(other->execute("UPDATE tbInvent SET AverageCost = 1 WHERE ItemID = 'B' AND LocationID = '22'"),
                 inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(BalanceLockTest);

}  // namespace
