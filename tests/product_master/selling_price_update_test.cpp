/*
 * Tests, on each database backend, the selling-price review: the SQL computation that writes
 * proposed prices into tbInvComputedPrice, the review list built from those proposals, and
 * applySellingPriceMarks, which writes marked prices into tbInvent and records changes in
 * tbInvChangePrice. prepare seeds a site, supplier, unit, classification and two locations. Each
 * test puts rows under review with markForReview, runs compute at VAT 12, and then checks the
 * proposals, list rows, prices, marks and history against domain::sellingPriceOf. In every test,
 * compute runs before the list is loaded or marks are applied.
 */
#include "database/procedures/PriceUpdateProcedures.h"
#include "domain/SellingPrice.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "product_master/SellingPriceUpdate.h"
#include "receiving/ReceivingPosting.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/LedgerCheck.h"
#include "support/RefusedWrites.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include <atomic>

using database::PatientType;
using inv::Decimal;
using product_master::MarkedPrice;
using product_master::applySellingPriceMarks;

namespace {

// The parse result is dereferenced without a check, so only well-formed decimal literals may be
// passed.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class SellingPriceUpdateTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addSite(db());
        test_support::addSupplier(db());
        test_support::addUnit(db());
        test_support::addClassification(db());
        test_support::addLocation(db());
        // A second location, 22, marked as a warehouse. Rows added without a location land at 19,
        // as the checks on "19" in the later tests show.
        test_support::addLocation(db(), {.locationID = "22", .location = "WARD PHARMACY", .isWareHouse = 1});
        test_support::worksAs(db());
    }
    // The row's prices await review, as a receipt leaves them.
    void markForReview(const QString& location, const QString& item) {
        // Both patient types are set to 'N' together, so one call puts a row on both the
        // in-patient and the out-patient lists.
        db().execute(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' "
                                    "WHERE LocationID = ? AND ItemID = ?"),
                     {location, item});
    }
    // The column name is spliced into the SQL text, so only the tests' own column names go there;
    // location and item are bound as parameters.
    QVariant at(const QString& location, const QString& item, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = ? AND ItemID = ?").arg(column),
                           {location, item});
    }
    Decimal proposed(const QString& location, const QString& item, const char* column) {
        return db::field::decimal(
            db().scalar(QStringLiteral("SELECT %1 FROM tbInvComputedPrice WHERE LocationID = ? AND ItemID = ?")
                            .arg(column),
                        {location, item}));
    }
    // The site's basis of the computation: VAT 12 %, prices from the average cost.
    static database::SellingPriceBasis basis() { return {.vatPercent = Decimal(12)}; }
    // fromListCost makes the computation price from list cost instead of average cost; the VAT
    // here matches basis().
    void compute(bool fromListCost = false) {
        database::sp_Inv_ComputeSellingPrice(db(), {.vatPercent = Decimal(12), .fromListCost = fromListCost});
    }
};

// The computation in SQL gives the figure of the C++ rule, halves to even at every stage, for
// every kind of row: mark-up, VAT, the supply price formula, no mark-up, the cost basis.
TEST_P(SellingPriceUpdateTest, ComputedPricesAreTheDomainRulesFigures) {
    // Rows at this location take the supply-price formula, and the expectations below price them
    // from list cost.
    test_support::addLocation(db(), {.locationID = "30", .location = "SUPPLY ROOM", .isPirvanPrice = 1});
    // Figures are kept as text so that the expected price is built from exact decimals through
    // dec.
    struct Case {
        const char* listCost;
        const char* averageCost;
        const char* markupIn;
        const char* markupOut;
        int withVAT;
        const char* location;
    };
    const Case cases[] = {
        {"10", "10", "25", "25", 0, "19"},          // 12.50
        {"10", "10", "25", "25", 1, "19"},          // 12.50 + VAT 12% = 14.00
        {"1.25", "1.25", "10", "-10", 0, "19"},     // 1.375 -> 1.38; 1.125 -> 1.12
        {"1.25", "0", "10", "10", 1, "22"},         // no average cost: list cost
        {"3.33333", "2.71828", "33.333", "7.5", 1, "22"},
        {"10", "7", "60", "60", 1, "30"},           // supply formula: list cost x 1.92 = 19.20
        {"0.015", "0.015", "0", "0", 0, "19"},      // no mark-up
        {"12345.67891", "9876.54321", "150.5", "0.01", 1, "22"},
    };
    // n numbers the items; it is reset before the checks so the same IDs are rebuilt in the same
    // order.
    int n = 0;
    for (const Case& c : cases) {
        // "2" followed by n padded to four digits: the first case is item 20001 and the eighth is
        // 20008.
        const QString item = QStringLiteral("2%1").arg(++n, 4, 10, QLatin1Char('0'));
        test_support::addItem(db(), {.itemID = item, .listCost = dec(c.listCost).toDouble(),
                                     .averageCost = dec(c.averageCost).toDouble()});
        test_support::addInvent(db(), {.locationID = c.location, .itemID = item,
                                       .markupIn = dec(c.markupIn).toDouble(), .markupOut = dec(c.markupOut).toDouble(),
                                       .withVAT = c.withVAT});
        // Only rows under review are computed, so every case is marked.
        markForReview(c.location, item);
    }
    // The same rows are computed twice, first from average cost and then from list cost, and the
    // second run's proposals are checked against their own expectations.
    for (bool fromListCost : {false, true}) {
        compute(fromListCost);
        n = 0;
        for (const Case& c : cases) {
            const QString item = QStringLiteral("2%1").arg(++n, 4, 10, QLatin1Char('0'));
            const bool supply = QLatin1String(c.location) == QLatin1String("30");
            // Supply rows, list-cost runs and rows without an average cost use list cost. For
            // example, case 4 (list 1.25, average 0) is priced from 1.25 in both runs.
            const Decimal cost = supply || fromListCost || dec(c.averageCost).isZero() ? dec(c.listCost)
                                                                                      : dec(c.averageCost);
            // Each case checks both proposals: the in-patient mark-up against NewPriceIn and the
            // out-patient mark-up against NewPriceOut.
            for (const auto& [markup, column] : {std::pair{c.markupIn, "NewPriceIn"}, std::pair{c.markupOut, "NewPriceOut"}}) {
                const Decimal expected =
                    domain::sellingPriceOf(cost, dec(markup), Decimal(), c.withVAT == 1, Decimal(12), supply);
                // The message names the item, the column and the run, so a failure points at one
                // figure.
                EXPECT_EQ(proposed(c.location, item, column), expected)
                    << item.toStdString() << " " << column << (fromListCost ? " from list cost" : "");
            }
        }
    }
}

// A receipt marks its items at its location; opening proposes their prices, once however often
// it runs, and the list shows each row with its first mark and the way it is shown.
TEST_P(SellingPriceUpdateTest, AReceiptMarksItsItemsAndTheListProposesTheirPrices) {
    // The list is expected to report exclusion code "2" for this location's row.
    test_support::addLocation(db(), {.locationID = "23", .location = "ER STOCK ROOM", .excludePriceUpdate = 1});
    test_support::addLocation(db(), {.locationID = "30", .location = "SUPPLY ROOM", .isPirvanPrice = 1});
    // A single item at cost 10 is kept at all four locations.
    test_support::addItem(db(), {.itemID = "10001", .listCost = 10, .averageCost = 10});
    // For each location: the mark, exclusion code and supply flag that the list is expected to
    // show.
    const struct {
        const char* location;
        double markupIn;
        int withVAT;
        const char* mark;
        const char* exclusion;
        const char* supply;
    } rows[] = {{"19", 25, 1, "Y", "0", "N"}, {"22", 0, 0, "N", "3", "N"}, {"23", 25, 0, "N", "2", "N"},
                {"30", 0, 1, "Y", "0", "Y"}};
    // Every row starts at selling price 12.5, which the list must show as the old price.
    for (const auto& r : rows)
        test_support::addInvent(db(), {.locationID = r.location, .itemID = "10001", .markupIn = r.markupIn,
                                       .sellingPriceIn = 12.5, .withVAT = r.withVAT});
    // A receipt at 12 raises the cost; only its location's row is marked.
    test_support::addReceivingHeader(db(), {.recordNumber = 1, .locationID = "19"});
    // Five units at 12 received at 19, above the item's cost of 10.
    test_support::addReceivingLine(db(), {.recordNumber = 1, .itemID = "10001", .quantity = 5, .netCost = 12, .listCost = 12});
    // Posting must succeed. Besides moving stock, it marks the row at 19, which is checked below.
    ASSERT_EQ(receiving::postReceivingDocument(db(), {.recordNumber = 1, .userID = "ADMIN", .serverDate = test_support::someDay()})
                  .result,
              database::PostingResult::Posted);
    // The ledger must still match the balances after posting.
    test_support::expectLedgerMatchesBalances(db());
    EXPECT_EQ(at("19", "10001", "PriceStatusIn").toString(), "N");
    // The receipt leaves the other locations' rows unmarked.
    EXPECT_TRUE(at("22", "10001", "PriceStatusIn").isNull());
    // The rows at the other locations are marked by hand, so the list covers all four kinds.
    for (const char* location : {"22", "23", "30"})
        markForReview(location, "10001");

    // Costs are read after posting, because the expected proposals depend on the raised average
    // cost.
    compute();
    compute();  // again: the same proposals
    const auto list = database::loadSellingPriceReview(db(), PatientType::In, Decimal(12));
    ASSERT_EQ(list.size(), 4u);
    db::Recordset master = db().open("SELECT ListCost, AverageCost FROM tbInvMaster WHERE ItemID = '10001'");
    const Decimal listCost = master.decimal("ListCost"), averageCost = master.decimal("AverageCost");
    EXPECT_GT(averageCost, Decimal(10));  // the receipt raised the cost
    for (const auto& row : list) {
        // The result is dereferenced without a check, so every listed row must belong to one of
        // the four locations.
        const auto& r = *std::find_if(std::begin(rows), std::end(rows),
                                      [&](const auto& r) { return row.locationID == QLatin1String(r.location); });
        SCOPED_TRACE(row.locationID.toStdString());
        EXPECT_EQ(row.mark, r.mark);
        EXPECT_EQ(row.exclusionCode, r.exclusion);
        EXPECT_EQ(row.supplyFormula, r.supply);
        // Only rows sold with VAT show 12; the others show zero.
        EXPECT_EQ(row.vat, r.withVAT ? Decimal(12) : Decimal());
        EXPECT_EQ(row.oldPrice, dec("12.5"));
        const bool supply = QLatin1String(r.location) == QLatin1String("30");
        // The supply row is priced from list cost and the others from average cost; the mark-up is
        // taken from its double.
        EXPECT_EQ(row.newPrice, domain::sellingPriceOf(supply ? listCost : averageCost, Decimal::fromDouble(r.markupIn),
                                                       Decimal(), r.withVAT == 1, Decimal(12), supply));
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvComputedPrice").toInt(), 4);
    // The out-patient list has the same rows.
    EXPECT_EQ(database::loadSellingPriceReview(db(), PatientType::Out, Decimal(12)).size(), 4u);
}

// Y writes the proposed price and clears the mark, D clears the mark and keeps the price, N
// keeps both; only the changed prices are recorded, with the user; the other patient type is
// untouched.
TEST_P(SellingPriceUpdateTest, MarksAppliedWriteTheYesPricesAndClearYesAndDelete) {
    // Three items at location 19, each with both prices at 11 and a mark-up of 25 in and 30 out,
    // all put under review.
    for (const char* item : {"10001", "10002", "10003"}) {
        test_support::addItem(db(), {.itemID = item, .listCost = 10, .averageCost = 10});
        test_support::addInvent(db(), {.itemID = item, .markupIn = 25, .markupOut = 30, .sellingPriceIn = 11,
                                       .sellingPriceOut = 11});
        markForReview("19", item);
    }
    compute();
    // 10001 is marked Y and 10003 is marked D; 10002 is left out. The return counts both marks, D
    // included, although D changes no price.
    const int written = applySellingPriceMarks(db(), PatientType::In, basis(),
                                               {{"19", "10001", "Y"}, {"19", "10003", "D"}}, "ADMIN");
    EXPECT_EQ(written, 2);
    // 10 × 1.25 = 12.5, with no VAT on this row.
    EXPECT_EQ(db::field::decimal(at("19", "10001", "SellingPriceIn")), dec("12.5"));
    EXPECT_TRUE(at("19", "10001", "PriceStatusIn").isNull());
    // The unmarked item keeps its price and its 'N'.
    EXPECT_EQ(db::field::decimal(at("19", "10002", "SellingPriceIn")), Decimal(11));
    EXPECT_EQ(at("19", "10002", "PriceStatusIn").toString(), "N");
    // D clears the mark but keeps the old price.
    EXPECT_EQ(db::field::decimal(at("19", "10003", "SellingPriceIn")), Decimal(11));
    EXPECT_TRUE(at("19", "10003", "PriceStatusIn").isNull());
    // An in-patient apply leaves every out-patient price and mark alone.
    for (const char* item : {"10001", "10002", "10003"}) {
        EXPECT_EQ(db::field::decimal(at("19", item, "SellingPriceOut")), Decimal(11));
        EXPECT_EQ(at("19", item, "PriceStatusOut").toString(), "N");
    }
    // Only the Y row changed a price, so history holds a single row.
    const db::Recordset history =
        db().open("SELECT LocationID, ItemID, PatientType, OldPrice, NewPrice, UserID FROM tbInvChangePrice");
    ASSERT_EQ(history.recordCount(), 1);
    EXPECT_EQ(history.text("ItemID"), "10001");
    EXPECT_EQ(history.text("PatientType"), "I");
    EXPECT_EQ(history.decimal("OldPrice"), Decimal(11));
    EXPECT_EQ(history.decimal("NewPrice"), dec("12.5"));
    EXPECT_EQ(history.text("UserID"), "ADMIN");
    // The list no longer shows the applied rows.
    compute();
    const auto left = database::loadSellingPriceReview(db(), PatientType::In, Decimal(12));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().itemID, "10002");
    // Nothing marked: nothing done.
    EXPECT_EQ(applySellingPriceMarks(db(), PatientType::In, basis(), {}, "ADMIN"), 0);
}

// The apply works each price out from the figures stored then: a mark-up saved on another
// workstation after the list was shown gives the price it stands beside, never the list's
// proposal of the mark-up before.
TEST_P(SellingPriceUpdateTest, TheApplyWorksThePriceOutFromTheFiguresStoredThen) {
    test_support::addItem(db(), {.itemID = "30001", .listCost = 10, .averageCost = 10});
    // Mark-up 60 on cost 10, no VAT.
    test_support::addInvent(db(), {.itemID = "30001", .markupIn = 60, .sellingPriceIn = 15});
    markForReview("19", "30001");
    compute();
    const auto shown = database::loadSellingPriceReview(db(), PatientType::In, Decimal(12));
    ASSERT_EQ(shown.size(), 1u);
    // 10 × 1.60 = 16 is the proposal shown.
    EXPECT_EQ(shown.front().newPrice, Decimal(16));
    // A separate connection stands for another workstation; it saves mark-up 90 and its price 19
    // (10 × 1.90) after the list was loaded.
    database().openAnother()->execute(
        "UPDATE tbInvent SET Markup_In = 90, SellingPriceIn = 19 WHERE ItemID = '30001' AND LocationID = '19'");
    applySellingPriceMarks(db(), PatientType::In, basis(), {{"19", "30001", "Y"}}, "ADMIN");
    // The apply must leave 19 beside mark-up 90, not write the shown 16.
    EXPECT_EQ(db::field::decimal(at("19", "30001", "Markup_In")), Decimal(90));
    EXPECT_EQ(db::field::decimal(at("19", "30001", "SellingPriceIn")), Decimal(19));
    test_support::expectLedgerMatchesBalances(db());
}

// A failure at any step leaves prices, marks and history as they were; a user without the
// right changes nothing either.
TEST_P(SellingPriceUpdateTest, AFailedUpdateLeavesEverythingAsItWas) {
    // The builders' default item is 10001, which the checks below use.
    test_support::addItem(db(), {.listCost = 10, .averageCost = 10});
    test_support::addInvent(db(), {.markupIn = 25, .sellingPriceIn = 11});
    markForReview("19", "10001");
    compute();
    // The state before any apply: old price 11, mark 'N' and no history.
    const auto unchanged = [&] {
        EXPECT_EQ(db::field::decimal(at("19", "10001", "SellingPriceIn")), Decimal(11));
        EXPECT_EQ(at("19", "10001", "PriceStatusIn").toString(), "N");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvChangePrice").toInt(), 0);
    };
    {
        // While refused is in scope, the apply must throw inv::Error and leave the state checked
        // by unchanged.
        const test_support::RefusedWrites refused(db(), "tbInvent", "UPDATE");
        EXPECT_THROW(applySellingPriceMarks(db(), PatientType::In, basis(), {{"19", "10001", "Y"}}, "ADMIN"), inv::Error);
    }
    unchanged();
    // Once ADMIN is given only isUpdateOPP, the apply must fail with ErrorKind::NoRight rather
    // than write anything.
    test_support::addRights(db(), "ADMIN", {"isUpdateOPP"});
    try {
        applySellingPriceMarks(db(), PatientType::In, basis(), {{"19", "10001", "Y"}}, "ADMIN");
        // Reached only if the apply returned normally.
        ADD_FAILURE() << "applied without the right";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.kind(), inv::ErrorKind::NoRight);
    }
    unchanged();
}

// Two workstations apply at once, one the in-patient and one the out-patient prices of the same
// rows: each one's work rows are its own, so both batches land whole.
TEST_P(SellingPriceUpdateTest, TwoWorkstationsApplyingAtOnceLoseNothing) {
    // Forty items at two locations each give 80 marked rows, and both workstations apply the same
    // 80 marks.
    constexpr int kItems = 40;
    std::vector<MarkedPrice> marks;
    for (int i = 0; i < kItems; ++i) {
        const QString item = QStringLiteral("3%1").arg(i, 4, 10, QLatin1Char('0'));
        test_support::addItem(db(), {.itemID = item, .listCost = 10, .averageCost = 10});
        for (const char* location : {"19", "22"}) {
            test_support::addInvent(db(), {.locationID = location, .itemID = item, .markupIn = 25, .markupOut = 30});
            markForReview(location, item);
            marks.push_back({location, item, "Y"});
        }
    }
    compute();
    // The first thread to reach the counter applies in-patient prices, the other out-patient
    // prices.
    std::atomic<int> next = 0;
    test_support::onTwoWorkstations(database(), 1, [&](db::Connection& connection) {
        // Each connection signs on for itself.
        test_support::worksAs(connection);
        const PatientType type = next++ == 0 ? PatientType::In : PatientType::Out;
        // Each side writes all 80 rows of its own patient type.
        EXPECT_EQ(applySellingPriceMarks(connection, type, basis(), marks, "ADMIN"), 2 * kItems);
    });
    // Every row must end with both prices, 12.5 (10 × 1.25) and 13 (10 × 1.30), and both marks
    // cleared, so neither batch overwrote the other.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvent WHERE SellingPriceIn = 12.5 AND SellingPriceOut = 13 "
                          "AND PriceStatusIn IS NULL AND PriceStatusOut IS NULL")
                  .toInt(),
              2 * kItems);
    // Two price changes on each of the 80 rows give 160 history rows.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvChangePrice").toInt(), 4 * kItems);
    // No work rows are left in tbInvUpdatePrice once both batches finish.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvUpdatePrice").toInt(), 0);
}

// Two workstations opening the window at once compute the same proposals.
TEST_P(SellingPriceUpdateTest, TwoWorkstationsComputingAtOnceAgree) {
    // Sixty items with costs from 10.00 to 10.59; odd i are sold with VAT.
    for (int i = 0; i < 60; ++i) {
        const QString item = QStringLiteral("4%1").arg(i, 4, 10, QLatin1Char('0'));
        test_support::addItem(db(), {.itemID = item, .listCost = 10 + i * 0.01, .averageCost = 10 + i * 0.01});
        test_support::addInvent(db(), {.itemID = item, .markupIn = 25, .markupOut = 30, .withVAT = i % 2});
        markForReview("19", item);
    }
    // Both connections run the computation at the same time.
    test_support::onTwoWorkstations(database(), 3, [](db::Connection& connection) {
        database::sp_Inv_ComputeSellingPrice(connection, {.vatPercent = Decimal(12)});
    });
    // Every seventh item is sampled: i = 0, 7, …, 56.
    for (int i = 0; i < 60; i += 7) {
        const QString item = QStringLiteral("4%1").arg(i, 4, 10, QLatin1Char('0'));
        // fromUnits(i, 2) gives i hundredths, so i = 7 expects a price built on 10.07 with VAT.
        EXPECT_EQ(proposed("19", item, "NewPriceIn"),
                  domain::sellingPriceOf(Decimal(10) + Decimal::fromUnits(i, 2), Decimal(25), Decimal(), i % 2 == 1,
                                         Decimal(12), false));
    }
    // The concurrent runs must leave exactly one proposal per row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvComputedPrice").toInt(), 60);
}

// Runs every test of the fixture once per database backend.
INVENTORY_INSTANTIATE_BACKENDS(SellingPriceUpdateTest);

}  // namespace
