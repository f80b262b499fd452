/*
 * Checks the stock card's data functions against the fixture's item 10001 at location 19, on each
 * database backend. The listing test rebuilds the expected rows and balances from ruleBalances(),
 * taken in the same date order as the stored rows. The summary test compares each total with a
 * direct SQL sum over tbInvStockCard for the same period. The recompute test corrupts stored
 * balances and shows that only a user with the balance-update right restores them, for one item
 * and location only.
 */
#include "StockCardFixture.h"

#include "platform/core/Error.h"

using namespace stock_card_test;

namespace {

// Adds nothing to the fixture; each TEST_P over it runs once for every backend instantiated at the
// end of the file.
class StockCardDataTest : public StockCardFixture {};

inv::Decimal dec(double value) { return inv::Decimal::fromDouble(value); }

// Both orders of the listing, over periods that cut the stock card at different places, give
// exactly the rows of the period with the balance the rule gives after each: the balance before
// the period carried in, a count resetting it, a movement dated before the count not counted.
TEST_P(StockCardDataTest, ListingFollowsTheBalanceRule) {
    // Pairs line up by index with the rows of the query below, ordered by TransDate then
    // StockCardID; the second of each pair is the balance after that row.
    const auto rule = ruleBalances();
    // Each case holds March days, the rows falling in them and the balance left by the rows before
    // them. For example, in 3..9 the rows of the 1st and 2nd leave 80. In 12..31 no row falls in
    // the period, and all rows before it leave 60.
    const struct {
        int first, last;
        int rows;
        double opening;  // balance before the period
    } periods[] = {{1, 31, 14, 0}, {3, 9, 10, 80}, {5, 5, 2, 82}, {10, 11, 2, 63}, {12, 31, 0, 60}};
    for (const auto& period : periods) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << period.first << ".." << period.last << (ascending ? " asc" : " desc"));
            const reports::StockCardRequest request{"19", "10001", QDate(2024, 3, period.first),
                                                    QDate(2024, 3, period.last), ascending};
            db::Recordset listing = reports::listStockCard(db(), request);
            ASSERT_EQ(listing.recordCount(), period.rows);
            // Names are compared lower-cased, so only their spelling and position must match
            // kStockCardColumns.
            for (int column = 0; column < int(reports::kStockCardColumns.size()); ++column)
                EXPECT_EQ(listing.fieldName(column).toLower(), QString(reports::kStockCardColumns[column]).toLower());
            // The rule's rows of the period, in the listing's order.
            std::vector<std::pair<QDateTime, inv::Decimal>> expected;
            // Stays default-constructed when the period starts on the 1st, and must then equal
            // dec(0).
            inv::Decimal opening;
            // The same order as ruleBalances(), so rule[i] belongs to the i-th row read here.
            db::Recordset dates = db().open("SELECT StockCardID, TransDate FROM tbInvStockCard WHERE LocationID = '19' "
                                            "AND ItemID = '10001' ORDER BY TransDate, StockCardID");
            for (int i = 0; i < dates.recordCount(); ++i) {
                dates.moveTo(i);
                const QDateTime when = dates.dateTime("TransDate");
                // Only the day of the month is compared, so every row of the item is taken to fall
                // in March 2024. Since rows come oldest first, the last row before the period sets
                // the opening.
                if (when.date().day() < period.first)
                    opening = rule[i].second;
                else if (when.date().day() <= period.last)
                    expected.emplace_back(when, rule[i].second);
            }
            EXPECT_EQ(opening, dec(period.opening));
            // A descending listing is the same rows newest first.
            if (!ascending)
                std::reverse(expected.begin(), expected.end());
            // Stops at the listing's count, which the ASSERT above has already tied to the case's
            // row count.
            for (int row = 0; row < listing.recordCount(); ++row) {
                listing.moveTo(row);
                EXPECT_EQ(listing.dateTime("TransDate"), expected[row].first) << row;
                EXPECT_EQ(listing.decimal("Balance"), expected[row].second) << row;
            }
        }
    }
    // At the end of the unbroken ledger the running balance is what is on hand.
    EXPECT_EQ(rule.back().second, dec(60));
    // The final running balance, 60, must agree with the item's on-hand figure.
    test_support::expectLedgerMatchesBalances(db());
}

// A row as the stock card describes it, and the columns the sales systems filled.
TEST_P(StockCardDataTest, RowsSayWhatTheyWere) {
    // Ascending, so the descriptions below read oldest first over the 14 rows of March.
    db::Recordset listing = reports::listStockCard(db(), {"19", "10001", QDate(2024, 3, 1), QDate(2024, 3, 31), true});
    QStringList descriptions;
    for (int row = 0; row < listing.recordCount(); ++row) {
        listing.moveTo(row);
        descriptions << listing.text("Description");
    }
    EXPECT_EQ(descriptions, (QStringList{"Received from METRO DRUG", "Transfer to EMERGENCY ROOM",
                                         "Transfer from EMERGENCY ROOM", "Returned to METRO DRUG",
                                         "Received from METRO DRUG", "Transfer to EMERGENCY ROOM",
                                         "Physical Count", "Inpatient Charge",
                                         "Outpatient Charge", "Outpatient Cash", "Credit Memo - Inpatient Charge",
                                         "Credit Memo - Outpatient Cash", "Credit Memo Adjustment",
                                         "Transfer to EMERGENCY ROOM"}));
    listing.moveTo(4);  // the back-dated receipt: 7 at 11.00
    EXPECT_EQ(listing.decimal("TotalCost"), dec(77));
    // Row 7 is the inpatient charge, the first sale, so it carries the columns that the sales side
    // fills.
    listing.moveTo(7);
    EXPECT_EQ(listing.text("AccountNumber"), "ACC-77");
    EXPECT_EQ(listing.text("PatientName"), "DELA CRUZ, JUAN");
    EXPECT_EQ(listing.text("Clerk"), "CLK1");
    EXPECT_EQ(listing.decimal("SellingAmount"), dec(60));
}

// The summary's nineteen figures against a direct query of the period's rows; the adjustments
// are what the counts changed by the rule.
TEST_P(StockCardDataTest, SummaryTotalsTheKindsOfMovement) {
    // Covers the whole month, a middle span, and a tail with no rows, where every SQL sum falls
    // back to 0.
    const struct {
        int first, last;
    } periods[] = {{1, 31}, {6, 9}, {12, 31}};
    for (const auto& period : periods) {
        SCOPED_TRACE(testing::Message() << period.first << ".." << period.last);
        const reports::StockCardRequest request{"19", "10001", QDate(2024, 3, period.first),
                                                QDate(2024, 3, period.last)};
        const reports::StockCardTotals totals = reports::readStockCardTotals(db(), request);
        ASSERT_TRUE(totals.found);
        // A half-open range from start 00:00 to the day after end at 00:00. For example, 6..9
        // covers 6 March 00:00 up to, but not including, 10 March 00:00.
        const db::Params params{QDateTime(request.start, QTime(0, 0)), QDateTime(request.end.addDays(1), QTime(0, 0))};
        // %1 is the summed expression and %2 the condition. COALESCE turns an empty sum into 0,
        // and the result goes through a double and is rounded half-even to 5 places before the
        // comparison.
        const auto sum = [&](const char* what, const char* where) {
            return inv::Decimal::fromDouble(
                       db().scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM tbInvStockCard WHERE LocationID = '19' "
                                                  "AND ItemID = '10001' AND TransDate >= ? AND TransDate < ? AND %2")
                                       .arg(what, where),
                                   params)
                           .toDouble())
                .roundedHalfEven(5);
        };
        const auto expectKind = [&](const reports::StockCardTotals::Figures& f, const char* where, const char* name) {
            EXPECT_EQ(f.quantity, sum("Quantity", where)) << name;
            EXPECT_EQ(f.cost, sum("Quantity * NetCost", where)) << name;
        };
        // Each movement kind is one SummaryCode: WD out, RT in, PU received, RS returned.
        expectKind(totals.transferOut, "SummaryCode = 'WD'", "transfer out");
        expectKind(totals.transferIn, "SummaryCode = 'RT'", "transfer in");
        expectKind(totals.receivedFromSupplier, "SummaryCode = 'PU'", "received");
        expectKind(totals.returnedToSupplier, "SummaryCode = 'RS'", "returned");
        // Sales kinds are net of their credit memos. PH is split by PatientType 'I' against the
        // rest, with PC as its credit, and cash is CS less CC.
        const struct {
            const reports::StockCardTotals::Figures& figures;
            const char* sale;
            const char* credit;
        } sales[] = {{totals.inpatientCharge, "SummaryCode = 'PH' AND PatientType = 'I'",
                      "SummaryCode = 'PC' AND PatientType = 'I'"},
                     {totals.outpatientCharge, "SummaryCode = 'PH' AND PatientType <> 'I'",
                      "SummaryCode = 'PC' AND PatientType <> 'I'"},
                     {totals.outpatientCash, "SummaryCode = 'CS'", "SummaryCode = 'CC'"}};
        for (const auto& s : sales) {
            EXPECT_EQ(s.figures.quantity, sum("Quantity", s.sale) - sum("Quantity", s.credit)) << s.sale;
            EXPECT_EQ(s.figures.cost, sum("Quantity * NetCost", s.sale) - sum("Quantity * NetCost", s.credit)) << s.sale;
            EXPECT_EQ(s.figures.sales, sum("SellingAmount", s.sale) - sum("SellingAmount", s.credit)) << s.sale;
        }
    }
    // Over the month: the count found 80 and set 70, the credit-memo adjustment 63 and set 65.
    const auto month = reports::readStockCardTotals(db(), {"19", "10001", QDate(2024, 3, 1), QDate(2024, 3, 31)});
    // The count changed 80 to 70 (−10) and the adjustment changed 63 to 65 (+2), so −8 units. The
    // cost of −80 is −8 at 10 each.
    EXPECT_EQ(month.adjustments.quantity, dec(-8));
    EXPECT_EQ(month.adjustments.cost, dec(-80));
    EXPECT_EQ(month.inpatientCharge.sales, dec(40));
    EXPECT_EQ(month.outpatientCash.quantity, dec(3));
    EXPECT_EQ(month.outpatientCash.sales, dec(52.5));
    // A period without rows: every total 0.
    const auto empty = reports::readStockCardTotals(db(), {"19", "10001", QDate(2024, 4, 1), QDate(2024, 4, 30)});
    // April has no rows, so totals compare equal to a default Decimal.
    EXPECT_EQ(empty.transferOut.quantity, inv::Decimal());
    EXPECT_EQ(empty.adjustments.cost, inv::Decimal());
}

// Recompute rewrites corrupted running balances by the rule, with the right only.
TEST_P(StockCardDataTest, RecomputeNeedsTheBalanceRight) {
    // Rows coded AD or CM keep their stored balance, so 14 − 2 = 12 rows hold 999.
    db().execute("UPDATE tbInvStockCard SET Balance = 999 WHERE LocationID = '19' AND ItemID = '10001' "
                 "AND SummaryCode NOT IN ('AD', 'CM')");
    // Rows at another location, whose count of 2 at 555 shows that the recompute stays with
    // location 19.
    db().execute("UPDATE tbInvStockCard SET Balance = 555 WHERE LocationID = '20'");
    // CLERK may view the stock card but lacks isUpdateStockCardBalance, which HEAD holds.
    test_support::addUser(db(), {.employeeCode = "CLERK", .rights = {"isStockCard"}});
    test_support::addUser(db(), {.employeeCode = "HEAD", .rights = {"isStockCard", "isUpdateStockCardBalance"}});
    const QString stored = "SELECT COUNT(*) FROM tbInvStockCard WHERE Balance = 999";
    db().setSignedOnUser("CLERK");
    // The refusal throws inv::Error before any balance is written, so all 12 corrupted rows
    // remain.
    EXPECT_THROW(reports::recomputeStockCardBalances(db(), "10001", "19"), inv::Error);
    EXPECT_EQ(db().scalar(stored).toInt(), 12);
    db().setSignedOnUser("HEAD");
    reports::recomputeStockCardBalances(db(), "10001", "19");
    EXPECT_EQ(db().scalar(stored).toInt(), 0);
    db::Recordset rows = db().open("SELECT StockCardID, Balance FROM tbInvStockCard WHERE LocationID = '19' "
                                   "AND ItemID = '10001' ORDER BY TransDate, StockCardID");
    const auto rule = ruleBalances();
    // Every row, the AD and CM ones included, must carry the rule's balance.
    for (int i = 0; i < rows.recordCount(); ++i) {
        rows.moveTo(i);
        EXPECT_EQ(rows.decimal("Balance"), rule[i].second) << i;
    }
    // Only the item at the location listed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE Balance = 555").toInt(), 2);
    test_support::expectLedgerMatchesBalances(db());
}

// Runs every TEST_P above once per database backend.
INVENTORY_INSTANTIATE_BACKENDS(StockCardDataTest);

}  // namespace
