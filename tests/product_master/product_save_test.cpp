/*
 * Checks saveProduct and its price helpers on the fixture's item 10001. save reads and holds the
 * product row, as a window does after loading, then saves the entry through the chosen road and
 * returns the item code. asLoaded gives the values a window read for that item, which
 * isPriceChange compares with the entry, while currentSellingPrices reads the current prices and
 * computeNewPrices replaces them. The tests check prices and rounding, which columns each road
 * writes, new-item codes, and that a failing save rolls back completely.
 */
#include "ProductFixture.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "product_master/ProductSave.h"
#include "support/RefusedWrites.h"

#include <optional>

using namespace product_master;

namespace {

class ProductSaveTest : public product_test::ProductFixture {
protected:
    // A save from a window that has just read the product.
    QString save(const ProductEntry& e, const LoadedProduct& loaded, SaveRoad road) {
        // The row is held before the save, as after a window's load.
        db::HeldRecord held = heldProduct(db(), e.itemID);
        return saveProduct(db(), held, e, loaded, road);
    }
    // The item as a window read it; each case changes list cost, a mark-up or packing against
    // these values.
    static LoadedProduct asLoaded() { return {100, 60, 25, 100, 0}; }
    QVariant item(const char* column, const char* code = "10001") {
        return value(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = ?").arg(column), {code});
    }
    QVariant at(const char* location, const char* column, const char* code = "10001") {
        return value(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = ? AND ItemID = ?").arg(column),
                     {location, code});
    }
};

// Which prices a save recomputes, raised to the rounding step 0.05 (old prices: 160 / 125).
TEST_P(ProductSaveTest, PriceChangesAndTheirNewPrices) {
    struct Case {
        const char* what;
        double listCost, markupIn, markupOut;
        int packing;
        bool change;
        double newIn, newOut;
    };
    // Worked numbers: 100 at 60% gives 160, at 30% gives 130 and at 70% gives 170; 10.37 × 1.20 =
    // 12.444, raised to 12.45.
    const Case cases[] = {
        {"packing alone", 100, 60, 25, 50, false, 160, 125},
        {"out-patient price stays below the old in-patient price", 100, 60, 30, 100, true, 160, 130},
        {"out-patient price reaches the old in-patient price", 100, 60, 60, 100, true, 160, 160},
        {"in-patient mark-up", 100, 70, 25, 100, true, 170, 125},
        {"list cost 10.37 at 20% is 12.44, raised to 12.45", 10.37, 20, 20, 100, true, 12.45, 12.45},
        {"whole prices stay whole", 10, 20, 20, 100, true, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductEntry e = paracetamol();
        e.listCost = inv::Decimal::fromDouble(c.listCost);
        e.markupIn = inv::Decimal::fromDouble(c.markupIn);
        e.markupOut = inv::Decimal::fromDouble(c.markupOut);
        e.packing = c.packing;
        // A change of packing alone is not a price change.
        EXPECT_EQ(isPriceChange(e, asLoaded()), c.change);
        SellingPrices prices = currentSellingPrices(db(), "10001");
        EXPECT_EQ(prices.oldIn, 160);
        EXPECT_EQ(prices.oldOut, 125);
        // Without a price change the new prices stay as read, equal to the old ones.
        if (c.change)
            computeNewPrices(db(), e, asLoaded(), prices);
        EXPECT_DOUBLE_EQ(prices.newIn, c.newIn);
        EXPECT_DOUBLE_EQ(prices.newOut, c.newOut);
    }
    EXPECT_EQ(currentSellingPrices(db(), "10003").oldIn, 0) << "no row at the reference location";
    // A default LoadedProduct stands for a new item, so any cost counts as a change.
    EXPECT_TRUE(isPriceChange(ProductEntry{.listCost = 5}, LoadedProduct{})) << "a new item with a cost";
}

// Each road writes its own part, in one unit with one audit row.
TEST_P(ProductSaveTest, EachRoadWritesItsPartWithOneAuditRow) {
    struct Case {
        SaveRoad road;
        bool fixedPrices;     // copied to every location of the item
        bool locationPrices;  // carried to the locations by the price procedure
    };
    for (const Case& c : {Case{SaveRoad::Plain, true, false}, Case{SaveRoad::UpdateLocations, false, true},
                          Case{SaveRoad::ItemOnly, false, false}}) {
        SCOPED_TRACE(int(c.road));
        // The rows are reset for each road so one road's writes cannot pass for another's.
        db().execute("UPDATE tbInvent SET FixedPrice = 0, SellingPriceIn = 160, SellingPriceOut = 125, Markup_Out = 25");
        db().execute("UPDATE tbInvMaster SET MacDiscPercent = 0, ExpiryDate = NULL, MarkupOut = 25");
        db().execute("DELETE FROM tbInvUserLog");
        ProductEntry e = paracetamol();
        // The apostrophe checks that the description is written with quoting.
        e.itemDesc = "BIOGESIC O'NEIL";
        // Only the price roads change the out-patient mark-up, to 30; 100 at 30% is the 130
        // expected at the locations.
        if (c.road != SaveRoad::Plain)
            e.markupOut = 30;
        EXPECT_EQ(save(e, asLoaded(), c.road), "10001");

        EXPECT_EQ(item("ItemDesc").toString(), "BIOGESIC O'NEIL");
        EXPECT_EQ(item("MarkupOut").toDouble(), e.markupOut.toDouble());
        EXPECT_EQ(item("ItemCategory").toString(), "1");
        EXPECT_EQ(item("SubClass").toString(), "1");
        EXPECT_EQ(item("MacDiscPercent").toDouble(), 5);
        EXPECT_EQ(db::normalisedValue(item("ExpiryDate")).toDateTime().date(), QDate(2031, 1, 31));
        for (const char* location : {"19", "20"}) {
            EXPECT_EQ(at(location, "FixedPrice").toDouble(), c.fixedPrices ? 2.5 : 0) << location;
            EXPECT_EQ(at(location, "SellingPriceOut").toDouble(), c.locationPrices ? 130 : 125) << location;
            EXPECT_EQ(at(location, "Markup_Out").toDouble(), c.locationPrices ? 30 : 25) << location;
        }
        // Item name and description together form the audit text, written once per save.
        EXPECT_EQ(auditRows("Save Item : PARACETAMOL 500MG TABLET/BIOGESIC O'NEIL"), 1);
    }
}

// A discount is cleared on the price road too; the plain road always writes it.
TEST_P(ProductSaveTest, ADiscountClearedWithAPriceChangeIsCleared) {
    db().execute("UPDATE tbInvMaster SET MacDiscPercent = 5 WHERE ItemID = '10001'");
    ProductEntry e = paracetamol();
    e.discountValue = 0;
    // In-patient mark-up 70 against the read 60 makes this save a price change.
    e.markupIn = 70;
    LoadedProduct loaded = asLoaded();
    // Read with a 5% discount and saved with 0, so the save must clear it.
    loaded.discount = 5;
    save(e, loaded, SaveRoad::ItemOnly);
    EXPECT_EQ(item("MacDiscPercent").toDouble(), 0);
}

// A new item takes the next code; its discount and expiry go to that code.
TEST_P(ProductSaveTest, ANewItemWithADiscountGetsItsCodeAndKeepsTheDiscount) {
    for (const SaveRoad road : {SaveRoad::Plain, SaveRoad::UpdateLocations}) {
        SCOPED_TRACE(int(road));
        ProductEntry e = paracetamol();
        // "New" asks the save to give the item the next code.
        e.itemID = "New";
        e.itemName = road == SaveRoad::Plain ? "NEW TABLET" : "NEW SYRUP";
        e.discountKind = DiscountKind::Amount;
        e.discountValue = test_support::dec("7.5");
        const QString code = save(e, LoadedProduct{}, road);
        EXPECT_EQ(value("SELECT ItemName FROM tbInvMaster WHERE ItemID = ?", {code}).toString(), e.itemName);
        EXPECT_EQ(value("SELECT MacDiscAmount FROM tbInvMaster WHERE ItemID = ?", {code}).toDouble(), 7.5);
        EXPECT_EQ(value("SELECT MacDiscPercent FROM tbInvMaster WHERE ItemID = ?", {code}).toDouble(), 0);
        EXPECT_EQ(db::normalisedValue(value("SELECT ExpiryDate FROM tbInvMaster WHERE ItemID = ?", {code}))
                      .toDateTime()
                      .date(),
                  QDate(2031, 1, 31));
    }
    // After the fixture's three items the two new ones get 10004 and 10005.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID IN ('10004', '10005')").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = 'New'").toInt(), 0);
}

// A failure at the last step of the save leaves nothing of it: no item row, no discount, no
// prices at the locations, no audit row.
TEST_P(ProductSaveTest, AFailureMidSaveLeavesNothing) {
    ui::MessageScript messages;
    // Inserts into the audit table are refused, so each save fails at its audit row; the optional
    // lets the refusal end before the checks.
    std::optional<test_support::RefusedWrites> refused(std::in_place, db(), "tbInvUserLog", "INSERT");
    for (const char* code : {"10001", "New"}) {
        SCOPED_TRACE(code);
        ProductEntry e = paracetamol();
        e.itemID = code;
        e.markupOut = 30;
        EXPECT_THROW(save(e, asLoaded(), SaveRoad::UpdateLocations), inv::Error);
    }
    // The refusal ends here so the checks below read the database freely.
    refused.reset();
    EXPECT_EQ(item("MarkupOut").toDouble(), 25);
    EXPECT_EQ(item("MacDiscPercent").toDouble(), 0);
    EXPECT_EQ(at("19", "SellingPriceOut").toDouble(), 125);
    // Still three items: the failed new item left no row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvMaster").toInt(), 3);
    EXPECT_EQ(auditRowsLike("Save Item"), 0);
    // The failed saves leave no transaction open.
    EXPECT_FALSE(db().inTransaction());
}

INVENTORY_INSTANTIATE_BACKENDS(ProductSaveTest);

}  // namespace
