#include "database/Schema.h"
#include "database/ledger/MovementPosting.h"
#include "database/ledger/OpeningCounts.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::someDay;
using test_support::TestDatabase;

namespace {

// The schema version before the upgrade step that makes the opening counts.
constexpr int kBeforeOpeningCounts = 15;

class OpeningCountsTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }

    // Balances carried over from elsewhere into a database of the version before the opening
    // counts: stock without a stock-card row behind it (a plain one, one below 0, one whose last
    // count lies after the upgrade, and nothing on hand), and stock its stock card explains.
    void carryOverStock() {
        database::Schema::create(db(), kBeforeOpeningCounts);
        test_support::addItem(db(), {.itemID = "A", .averageCost = 12.5});
        test_support::addItem(db(), {.itemID = "B", .averageCost = 3});
        test_support::addInvent(db(), {.locationID = "19", .itemID = "A", .onHand = 40});
        test_support::addInvent(db(), {.locationID = "20", .itemID = "A", .onHand = -3});
        test_support::addInvent(db(), {.locationID = "21", .itemID = "A", .onHand = 8, .manualCount = 8,
                                       .lastInventoryCount = QDateTime(QDate(2999, 1, 1), QTime(8, 0))});
        test_support::addInvent(db(), {.locationID = "19", .itemID = "B", .onHand = 0});
        test_support::addInvent(db(), {.locationID = "20", .itemID = "B", .onHand = 7});
        test_support::addStockCard(db(), {.locationID = "20", .itemID = "B", .quantity = 7, .summaryCode = "PU",
                                          .balance = 7});
    }

    QStringList openingRows() {
        const db::Recordset rs = db().open(
            "SELECT s.LocationID, s.ItemID, s.Quantity, s.Balance, s.NetCost, s.RefNum, "
            "CASE WHEN s.TransDate = I.LastInventoryCount THEN 'at the last count' ELSE 'elsewhen' END, "
            "I.ManualCount FROM tbInvStockCard s JOIN tbInvent I ON I.LocationID = s.LocationID "
            "AND I.ItemID = s.ItemID WHERE s.SummaryCode = 'AD' ORDER BY s.ItemID, s.LocationID");
        QStringList rows;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList fields;
            for (int column = 0; column < rs.fieldCount(); ++column)
                fields << (column >= 2 && column != 5 && column != 6
                               ? db::field::decimal(rs.valueAt(row, column)).toString()
                               : rs.valueAt(row, column).toString());
            rows << fields.join(' ');
        }
        return rows;
    }
};

// The upgrade gives each unexplained balance an opening count of its OnHand, at the upgrade's
// moment (or the later count on record), moving the last count with it; OnHand stays, and the
// stock card now explains every balance. A credit memo afterwards takes the stock carried over
// as its base instead of losing it, and a movement dated before the opening count changes
// neither OnHand nor the rule.
TEST_P(OpeningCountsTest, AnUpgradedDatabaseKeepsTheStockItCarriedOver) {
    carryOverStock();
    const QDateTime before = db().serverNow().addSecs(-1);
    database::Schema::upgrade(db());

    EXPECT_EQ(openingRows(), (QStringList{"19 A 40 40 12.5 PC-OPENING at the last count 40",
                                          "20 A -3 -3 12.5 PC-OPENING at the last count -3",
                                          "21 A 8 8 12.5 PC-OPENING at the last count 8"}));
    EXPECT_GE(db().scalar("SELECT LastInventoryCount FROM tbInvent WHERE LocationID = '19' AND ItemID = 'A'")
                  .toDateTime(),
              before);
    EXPECT_EQ(db().scalar("SELECT LastInventoryCount FROM tbInvent WHERE LocationID = '21' AND ItemID = 'A'")
                  .toDateTime(),
              QDateTime(QDate(2999, 1, 1), QTime(8, 0)));
    test_support::expectLedgerMatchesBalances(db());

    db::Transaction transaction(db());
    database::ledger::MovementPosting late(db(), db().serverNow().addSecs(60), "ADMIN");
    const auto memo = late.postCount({.kind = database::ledger::CountKind::CreditMemo,
                                      .locationID = "19", .itemID = "A", .quantity = 5, .refNum = "CM-1"});
    EXPECT_EQ(memo.newBalance, inv::Decimal(45));
    EXPECT_EQ(memo.onHand, inv::Decimal(45));
    database::ledger::MovementPosting early(db(), someDay(), "ADMIN");
    early.lock({{"A", "20"}});
    early.post({.locationID = "20", .itemID = "A", .summaryCode = "PU", .quantity = 10, .refNum = "RR-OLD"});
    transaction.commit();
    EXPECT_EQ(db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = '20' AND ItemID = 'A'").toInt(), -3);
    test_support::expectLedgerMatchesBalances(db());

    // Once explained, stock gets no second opening count.
    db::Transaction again(db());
    EXPECT_EQ(database::ledger::writeOpeningCounts(db(), db().serverNow(), "ADMIN"), 0);
    again.commit();
}

INVENTORY_INSTANTIATE_BACKENDS(OpeningCountsTest);

}  // namespace
