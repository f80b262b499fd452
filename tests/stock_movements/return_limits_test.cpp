/*
 * Tests how much of an invoice's item a supplier return may take back. A table of cases first
 * resets everything above record 1, then lays down earlier receiving reports, returns and
 * corrections. It saves one new return through saveReturn and checks the save's result together
 * with the received and returned figures that returnFigures reports for the same invoice and item.
 * A second test covers the figures of a typed item and checks that returnable never falls below
 * zero.
 */
#include "ReturnFixture.h"
#include "stock_movements/ReturnLimits.h"

#include <functional>

using namespace returns_test;
using namespace stock_movements;

namespace {

// The fixture adds nothing of its own to ReturnTest.
class ReturnLimitsTest : public ReturnTest {};

// What may go back of an invoice's item is counted over every document of the invoice; each
// case saves one more return of amoxicillin against INV-1 (10 received) after the documents
// already there, and the save re-checks the limit inside its own transaction.
TEST_P(ReturnLimitsTest, WhatMayBeReturnedOfAnInvoiceLine) {
    // Each case names what to add first, the lines of the new return, whether that return is a
    // correction, and the expected result and figures.
    struct Case {
        const char* name;
        std::function<void(ReturnLimitsTest&)> before;
        std::vector<int> quantities;  // the lines of the return being saved
        bool correction;
        SaveResult expected;
        int received;
        int returned;  // as counted for the document being saved
    };
    const auto none = [](ReturnLimitsTest&) {};
    const auto openReturnOf6 = [](ReturnLimitsTest& t) { t.addReturn(2, "RET-A", {{kAmoxicillin, 6}}); };
    const auto postedReturnOf6 = [](ReturnLimitsTest& t) {
        t.addReturn(2, "RET-A", {{kAmoxicillin, 6}});
        t.post(2);
    };
    // A posted return of 10 is followed by a correction of -4 on record 3; the flag decides
    // whether that correction is posted too.
    const auto postedReturnOf10AndCorrectionOf4 = [](ReturnLimitsTest& t, bool postCorrection) {
        t.addReturn(2, "RET-A", {{kAmoxicillin, 10}});
        t.post(2);
        t.addReturn(3, "RET-A", {{kAmoxicillin, -4}}, 1);
        if (postCorrection)
            t.post(3);
    };
    // Open returns count against an ordinary return (6 returned), but not against a correction (0
    // returned); posted corrections give quantity back: 10 - 4 = 6 returned, so 4 more fit and 5
    // do not.
    const std::vector<Case> cases = {
        {"first return, the whole line", none, {10}, false, SaveResult::Saved, 10, 0},
        {"first return, one too many", none, {11}, false, SaveResult::OverReturned, 10, 0},
        {"two lots of one item count together", none, {6, 5}, false, SaveResult::OverReturned, 10, 0},
        {"second return on another document, the rest", openReturnOf6, {4}, false, SaveResult::Saved, 10, 6},
        {"second return on another document, beyond the rest", openReturnOf6, {5}, false,
         SaveResult::OverReturned, 10, 6},
        {"a posted return counts as well", postedReturnOf6, {5}, false, SaveResult::OverReturned, 10, 6},
        {"a posted correction raises the limit again",
         [&](ReturnLimitsTest& t) { postedReturnOf10AndCorrectionOf4(t, true); }, {4}, false,
         SaveResult::Saved, 10, 6},
        {"beyond what the posted correction gave back",
         [&](ReturnLimitsTest& t) { postedReturnOf10AndCorrectionOf4(t, true); }, {5}, false,
         SaveResult::OverReturned, 10, 6},
        {"an open correction gives nothing back yet",
         [&](ReturnLimitsTest& t) { postedReturnOf10AndCorrectionOf4(t, false); }, {1}, false,
         SaveResult::OverReturned, 10, 10},
        {"a correction of what was returned", postedReturnOf6, {6}, true, SaveResult::Saved, 10, 6},
        {"a correction beyond what was returned", postedReturnOf6, {7}, true, SaveResult::OverReturned, 10, 6},
        {"a correction of an open return, not yet returned", openReturnOf6, {1}, true,
         SaveResult::OverReturned, 10, 0},
        {"an open correction claims what it gives back",
         [&](ReturnLimitsTest& t) { postedReturnOf10AndCorrectionOf4(t, false); }, {7}, true,
         SaveResult::OverReturned, 10, 6},
        {"returns of other invoices, locations and suppliers do not count",
         [](ReturnLimitsTest& t) {
             // These receipts are at location 22 and from supplier 2, so received for INV-1 at
             // location 19 stays 10.
             t.addDocument(4, "PU", "INV-1", {{kAmoxicillin, 50}}, {}, 0, "22");
             t.addDocument(5, "PU", "INV-1", {{kAmoxicillin, 50}}, {}, 0, "19", "2");
             t.post(4);
             t.post(5);
             // These returns of 9 each are against another invoice, another location or another
             // supplier, so none of them reduce the 10 still returnable.
             t.addDocument(6, "RS", "RET-B", {{kAmoxicillin, 9}}, "INV-2");
             t.addDocument(7, "RS", "RET-C", {{kAmoxicillin, 9}}, "INV-1", 0, "22");
             t.addDocument(8, "RS", "RET-D", {{kAmoxicillin, 9}}, "INV-1", 0, "19", "2");
         },
         {10}, false, SaveResult::Saved, 10, 0},
        {"an open receiving report brings nothing yet",
         [](ReturnLimitsTest& t) { t.addDocument(4, "PU", "INV-1", {{kAmoxicillin, 50}}); }, {11}, false,
         SaveResult::OverReturned, 10, 0},
        {"a posted receiving correction lowers what was received",
         [](ReturnLimitsTest& t) {
             // The receiving correction of -3 is posted, so received falls from 10 to 7 and a
             // return of 8 is refused.
             t.addDocument(4, "PU", "INV-1", {{kAmoxicillin, -3}}, {}, 1);
             t.post(4);
         },
         {8}, false, SaveResult::OverReturned, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every record above 1 is cleared, along with its stock-card rows; what remains is the
        // receipt of 10 that each case builds on.
        db().execute("DELETE FROM tbInvRRDetails WHERE RecordNumber > 1");
        db().execute("DELETE FROM tbInvRRHeader WHERE RecordNumber > 1");
        db().execute("DELETE FROM tbInvStockCard WHERE RRecordNumber > 1");
        // On-hand is reset to 10 at location 19, so stock posted by earlier cases cannot carry
        // into the next one.
        db().execute("UPDATE tbInvent SET OnHand = 10 WHERE ItemID = ? AND LocationID = '19'", {kAmoxicillin});
        c.before(*this);

        std::vector<ReturnLine> lines;
        for (const int quantity : c.quantities)
            lines.push_back(returnLine(kAmoxicillin, quantity, 12.5, QStringLiteral("L-%1").arg(lines.size())));
        const SaveOutcome outcome = saveReturn(db(), returnHeader("RET-NEW", c.correction), lines);
        EXPECT_EQ(outcome.result, c.expected);
        // The save's record number is passed, so the figures are counted as they are for the
        // document being saved.
        const ReturnFigures figures =
            returnFigures(db(), {"1", "19", "INV-1", kAmoxicillin}, outcome.recordNumber, c.correction);
        EXPECT_EQ(figures.received, inv::Decimal(c.received));
        EXPECT_EQ(figures.returned, inv::Decimal(c.returned));
        // A refused save reports the item and the same returned figure that was checked, and it
        // stores no header.
        if (c.expected == SaveResult::OverReturned) {
            EXPECT_EQ(outcome.overReturn.itemID, kAmoxicillin);
            EXPECT_EQ(outcome.overReturn.figures.returned, inv::Decimal(c.returned));
            EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE TransNum = 'RET-NEW'"), 0)
                << "a refused save keeps nothing";
        }
    }
}

// An item typed rather than picked from the invoice has its figures all the same, and its unit
// cost is the invoice's; an item the invoice did not bring may not go back against it.
TEST_P(ReturnLimitsTest, FiguresOfAnItemWhetherPickedOrTyped) {
    // A second posted receipt brings 3 more gauze at 2.2 on INV-1; the figures below therefore
    // cover both documents of the invoice.
    addDocument(2, "PU", "INV-1", {{kGauze, 3, 2.2}});
    post(2);
    // The invoice number, given here with spaces around it, still finds INV-1.
    const ReturnFigures gauze = returnFigures(db(), {"1", "19", " INV-1 ", kGauze}, 0, false);
    EXPECT_EQ(gauze.received, inv::Decimal(8));
    // The net cost comes from the invoice: 8 x 2.075 = 16.6 over both receipts, of which these 3 x
    // 2.2 = 6.6.
    EXPECT_EQ(gauze.netCost, inv::Decimal::fromDouble(2.075));
    EXPECT_EQ(returnable(gauze, false), inv::Decimal(8));

    test_support::addItem(db(), {.itemID = "10009", .itemName = "NOT DELIVERED"});
    // Item 10009 exists but was never received on INV-1, so its received amount, its cost and its
    // returnable amount are all zero.
    const ReturnFigures other = returnFigures(db(), {"1", "19", "INV-1", "10009"}, 0, false);
    EXPECT_TRUE(other.received.isZero());
    EXPECT_TRUE(other.netCost.isZero());
    EXPECT_EQ(returnable(other, false), inv::Decimal());
    // When 7 are returned against 5 received, returnable is zero rather than -2.
    EXPECT_EQ(returnable({.received = 5, .returned = 7, .netCost = {}}, false), inv::Decimal())
        << "never below 0";
}

// The fixture runs once per database backend.
INVENTORY_INSTANTIATE_BACKENDS(ReturnLimitsTest);

}  // namespace
