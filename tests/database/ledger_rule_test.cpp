/*
 * Checks the ledger balance rule in its two forms against one table of cases. domain::summarySign
 * and resetsBalance classify each summary code, domain::ledgerBalance computes a balance in C++
 * from LedgerRow values, and ledgerBalancesSql computes it per item from the stock-card table. The
 * main test writes each case as one item's stock card and builds a matching LedgerRow vector
 * alongside it, then compares both results with the expected figure. Further tests restrict the
 * SQL to item and location keys and trigger the shared ledger check's failure messages.
 */
#include "database/ledger/BalanceRule.h"
#include "domain/BalanceRule.h"
#include "domain/SummaryCode.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest-spi.h>
#include <map>

using domain::LedgerRow;
using test_support::DatabaseTest;
using test_support::someDay;

namespace {

// Lowercase, unknown and empty codes all give sign 0 and no reset, so codes are matched exactly
// and case-sensitively.
TEST(SummaryCode, SignAndResetOfEveryCode) {
    struct Case {
        const char* code;
        int sign;
        bool resets;
    };
    const Case cases[] = {{"PU", 1, false},  {"RT", 1, false},  {"PC", 1, false}, {"CC", 1, false},
                          {"WD", -1, false}, {"RS", -1, false}, {"PH", -1, false}, {"CS", -1, false},
                          {"AD", 0, true},   {"CM", 0, true},   {"XX", 0, false}, {"pu", 0, false},
                          {"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(domain::summarySign(QString::fromLatin1(c.code)), c.sign);
        EXPECT_EQ(domain::resetsBalance(QString::fromLatin1(c.code)), c.resets);
    }
}

// A stock-card row of a case, written in the order listed (so later rows get higher keys).
enum class AdsLine { None, OfThisItem, OfAnotherItem };
// day is an offset from someDay; balance is the figure stored on the row, which AD and CM rows use
// as the new base.
struct Movement {
    int day;
    const char* code;
    double quantity;
    double balance = 0;
    AdsLine ads = AdsLine::None;
};
struct Case {
    const char* name;
    std::vector<Movement> rows;
    double expected;
};

// Worked example, third case: PU 10 on day 1, then AD on day 2 with balance 7 resets the base to
// 7, then WD 2 on day 3 subtracts, giving 5. First case: 10+5+4+1-3-2-1-2 = 12.
const Case kCases[] = {
    {"receipts and sales credits add, issues, returns and sales subtract",
     {{1, "PU", 10}, {1, "RT", 5}, {1, "PC", 4}, {1, "CC", 1}, {2, "WD", 3}, {2, "PH", 2},
      {2, "RS", 1}, {2, "CS", 2}},
     12},
    {"negative correction lines move the other way",
     {{1, "PU", 10}, {2, "PU", -4}, {3, "RS", 3}, {4, "RS", -3}}, 6},
    {"the last count sets the base", {{1, "PU", 10}, {2, "AD", 7, 7}, {3, "WD", 2}}, 5},
    {"a credit memo sets the base like a count",
     {{1, "PU", 10}, {2, "CM", 3, 13.5}, {3, "RT", 1.25}}, 14.75},
    {"a movement dated before the last count changes nothing", {{5, "AD", 20, 20}, {3, "PU", 5}}, 20},
    {"a movement at the moment of a count, written after it, counts",
     {{5, "AD", 20, 20}, {5, "PU", 5}}, 25},
    {"a movement at the moment of a count, written before it, does not",
     {{5, "PU", 5}, {5, "AD", 20, 20}}, 20},
    {"a count dated before the last one is no base",
     {{5, "AD", 20, 20}, {2, "AD", 7, 7}, {6, "WD", 3}}, 17},
    {"a receipt into ADS stock counts nothing, a receipt of another item's ADS report counts",
     {{1, "PU", 10, 0, AdsLine::OfThisItem}, {2, "PU", 4, 0, AdsLine::OfAnotherItem}}, 4},
    {"only receipts go to ADS stock", {{1, "PU", 10}, {2, "RS", 3, 0, AdsLine::OfThisItem}}, 7},
};

class LedgerRuleTest : public DatabaseTest {};

// Each case is one item's stock card; the C++ function and the SQL form agree with the table.
TEST_P(LedgerRuleTest, BothFormsOfTheRuleFollowTheTable) {
    // Advances only for ADS rows, so each receiving line gets its own record number for the stock
    // card to point at.
    int record = 0;
    std::map<QString, std::vector<LedgerRow>> rowsOf;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        // Item IDs follow the case index (I1, I2, …), so the checking loop below finds the same
        // item.
        const QString item = QStringLiteral("I%1").arg(i + 1);
        std::vector<LedgerRow>& rows = rowsOf[item];
        for (const Movement& m : kCases[i].rows) {
            QVariant rrRecord;
            if (m.ads != AdsLine::None) {
                rrRecord = ++record;
                // The receiving line belongs to this item or to "OTHER"; only the first kind can
                // mark the row as a receipt into ADS stock.
                test_support::addReceivingLine(
                    db(), {.recordNumber = record,
                           .itemID = m.ads == AdsLine::OfThisItem ? item : QStringLiteral("OTHER"),
                           .isADS = 1});
            }
            const QDateTime when = someDay().addDays(m.day);
            test_support::addStockCard(db(), {.itemID = item,
                                              .transDate = when,
                                              .quantity = m.quantity,
                                              .summaryCode = QString::fromLatin1(m.code),
                                              .balance = m.balance,
                                              .rRecordNumber = rrRecord});
            // Keys are rows.size()+1, rising in write order like the database's keys. The day-5
            // tie cases depend on this to decide whether a movement falls before or after the
            // count. The ADS flag is set only for a PU row of this item's line, so in the last
            // case the RS row still subtracts: 10-3 = 7.
            rows.push_back({when, qint64(rows.size() + 1), QString::fromLatin1(m.code),
                            inv::Decimal::fromDouble(m.quantity), inv::Decimal::fromDouble(m.balance),
                            m.ads == AdsLine::OfThisItem && QLatin1String(m.code) == QLatin1String("PU")});
        }
    }

    // operator[] below yields 0 for an item the query did not return.
    std::map<QString, double> bySql;
    const db::Recordset rs = db().open(database::ledger::ledgerBalancesSql());
    for (int row = 0; row < rs.recordCount(); ++row)
        bySql[rs.valueAt(row, rs.fieldIndex("ItemID")).toString()] =
            rs.valueAt(row, rs.fieldIndex("LedgerBalance")).toDouble();

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const QString item = QStringLiteral("I%1").arg(i + 1);
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ(domain::ledgerBalance(rowsOf[item]),
                  inv::Decimal::fromDouble(kCases[i].expected));
        // The SQL result is a double and needs a tolerance; the C++ result is compared as an exact
        // Decimal.
        EXPECT_NEAR(bySql[item], kCases[i].expected, 1e-9);
    }
    // A card with no rows has a zero balance.
    EXPECT_TRUE(domain::ledgerBalance({}).isZero());
}

// The rule restricted to some items and locations sees only their stock cards.
TEST_P(LedgerRuleTest, RestrictedToItemsAndLocations) {
    // Three cards spread over two items and two locations; the keys requested below leave out A at
    // 19.
    test_support::addStockCard(db(), {.locationID = "19", .itemID = "A", .quantity = 5});
    test_support::addStockCard(db(), {.locationID = "22", .itemID = "A", .quantity = 7});
    test_support::addStockCard(db(), {.locationID = "19", .itemID = "B", .quantity = 9});
    const db::Recordset rs = db().open(
        database::ledger::ledgerBalancesSql(database::ledger::keysCondition("s", 2)),
        database::ledger::keysParams({{"A", "22"}, {"B", "19"}}));
    ASSERT_EQ(rs.recordCount(), 2);
    std::map<QString, double> balances;
    // Column 1 is the item and column 0 the location, so the map keys read "A@22".
    for (int row = 0; row < rs.recordCount(); ++row)
        balances[rs.valueAt(row, 1).toString() + '@' + rs.valueAt(row, 0).toString()] =
            rs.valueAt(row, 2).toDouble();
    EXPECT_EQ(balances["A@22"], 7);
    EXPECT_EQ(balances["B@19"], 9);
}

// The shared check finds a balance row that differs from its stock card, and a stock card
// without a balance row; it is quiet when they agree.
TEST_P(LedgerRuleTest, LedgerCheckFindsWhatDisagrees) {
    // OnHand 12 equals the two cards below, 10 plus the RT row of 2, so the first two checks pass.
    test_support::addInvent(db(), {.itemID = "A", .onHand = 12});
    test_support::addStockCard(db(), {.itemID = "A", .quantity = 10});
    test_support::addStockCard(db(), {.itemID = "A", .transDate = someDay(9), .quantity = 2, .summaryCode = "RT"});
    test_support::expectLedgerMatchesBalances(db());
    test_support::expectLedgerMatchesBalances(db(), {{"A", "19"}});

    // OnHand 11 no longer matches the stock card's 12, so the check must report it.
    db().execute("UPDATE tbInvent SET OnHand = 11");
    EXPECT_NONFATAL_FAILURE(test_support::expectLedgerMatchesBalances(db(), {{"A", "19"}}),
                            "OnHand differs from the stock card for item A at location 19");

    // Restores agreement for A, then adds a card for B with no tbInvent row, the second kind of
    // mismatch.
    db().execute("UPDATE tbInvent SET OnHand = 12");
    test_support::addStockCard(db(), {.itemID = "B", .quantity = 1});
    EXPECT_NONFATAL_FAILURE(test_support::expectLedgerMatchesBalances(db()),
                            "The stock-card rows of item B at location 19 have no balance row");
}

INVENTORY_INSTANTIATE_BACKENDS(LedgerRuleTest);

}  // namespace
