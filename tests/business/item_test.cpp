/*
 * These database tests cover clsItem, which reads an item's figures at one location, and
 * clsPurchaseOrder, loaded by number and location. prepare seeds a supplier with a two-month
 * delivery time, a BOTTLE unit, and locations 19 and 20. It adds items 10001 and 10002 with
 * different master data, and stock rows for 10001 at both locations but for 10002 only at 19. The
 * tests check which source each figure comes from, and how LoadItem keeps the last
 * item-and-location pair and resets on a miss. They also cover the master record read on demand
 * and the error raised when nobody is signed on.
 */
#include "business/TestHelpers.h"
#include "business/clsItem.h"
#include "business/clsPurchaseOrder.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

using business::clsItem;
using business::clsPurchaseOrder;
using test_support::DatabaseTest;
using test_support::dec;

namespace {

class ItemAtLocationTest : public DatabaseTest {
protected:
    void prepare() override {
        // A delivery time of 2 months is what 10001 gets, since its own DownTime is 0.
        test_support::addSupplier(db(), {.poMonthsToDeliver = 2});
        test_support::addUnit(db(), {.unitOfMeasureID = 4, .unitOfMeasure = QStringLiteral("BOTTLE")});
        test_support::addLocation(db(), {.locationID = QStringLiteral("19")});
        test_support::addLocation(db(), {.locationID = QStringLiteral("20"), .location = QStringLiteral("WARD")});
        // Item 10001 has DownTime 0, so it takes the supplier's delivery time. Item 10002 has
        // DownTime 3, which takes precedence over the supplier's.
        test_support::addItem(db(), {.itemID = QStringLiteral("10001"), .downTime = 0, .listCost = 100,
                                     .unitOfMeasureID = 4, .glCode = QStringLiteral("GL-MASTER")});
        test_support::addItem(db(), {.itemID = QStringLiteral("10002"), .itemName = QStringLiteral("SYRUP"),
                                     .downTime = 3});
        // The stock row at 19 has no GL code of its own, so GLCode falls back to the master's
        // GL-MASTER. The row at 20 carries GL-WARD, which is used there.
        test_support::addInvent(db(), {.locationID = QStringLiteral("19"), .itemID = QStringLiteral("10001"),
                                       .onHand = 40, .sellingPriceIn = 12.34567, .minStockLevel = 10,
                                       .isFloor = 1, .floor = 5, .isADSStock = 1, .adsStock = 7,
                                       .transCode = QStringLiteral("10002"), .withVAT = 1});
        test_support::addInvent(db(), {.locationID = QStringLiteral("20"), .itemID = QStringLiteral("10001"),
                                       .onHand = 3, .glCode = QStringLiteral("GL-WARD")});
        test_support::addInvent(db(), {.locationID = QStringLiteral("19"), .itemID = QStringLiteral("10002"),
                                       .onHand = 1});
    }
};

TEST_P(ItemAtLocationTest, FiguresAtTheLocation) {
    auto user = test_support::signOnForTest(database());
    // Two deliveries and a return: the last delivery is the later receipt.
    test_support::addStockCard(db(), {.transDate = test_support::someDay(8), .quantity = 30});
    // The day-11 row is later than both receipts but carries summary code RS. So the last delivery
    // date and quantity come from day 10, with 12.
    test_support::addStockCard(db(), {.transDate = test_support::someDay(10), .quantity = 12});
    test_support::addStockCard(db(), {.transDate = test_support::someDay(11), .quantity = 2,
                                      .summaryCode = QStringLiteral("RS")});
    test_support::addPOHeader(db(), {.recordNumber = 1, .poNumber = QStringLiteral("PO-1")});
    test_support::addPOLine(db(), {.recordNumber = 1, .poNumber = QStringLiteral("PO-1")});
    // With no WHERE clause this sets every PO line, here only the one just added. It turns on
    // minimum-or-average consumption with a start and end date.
    db().execute(QStringLiteral("UPDATE tbInvPODetails SET MinimumOrAverage = 1, StartDate = ?, EndDate = ?"),
                 {QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2024, 6, 30), QTime())});

    clsItem item;
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001"), QStringLiteral("19")));
    EXPECT_EQ(item.ItemID(), QStringLiteral("10001"));
    EXPECT_EQ(item.OnHand(), 40);
    EXPECT_EQ(item.SellingPriceIn(), dec("12.3457"));  // money: four decimals
    EXPECT_EQ(item.MinimumStockLevel(), 10);
    EXPECT_EQ(item.GLCode(), QStringLiteral("GL-MASTER"));  // none at the location
    EXPECT_EQ(item.POMonthsToDeliver(), 2);  // the supplier's delivery time
    EXPECT_TRUE(item.MinimumOrAverageConsumption());
    // The start and end dates come back as text in month/day/year form.
    EXPECT_EQ(item.StartDate(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(item.EndDate(), QStringLiteral("06/30/2024"));
    EXPECT_EQ(item.UOM(), 4);
    EXPECT_EQ(item.UOMDescription(), QStringLiteral("BOTTLE"));
    EXPECT_EQ(item.LastDeliveryDate(), test_support::someDay(10));
    EXPECT_EQ(item.LastDeliveryQty(), 12);
    EXPECT_TRUE(item.IsFloor());
    EXPECT_EQ(item.Floor(), 5);
    EXPECT_FALSE(item.IsCeiling());
    EXPECT_TRUE(item.IsADSStock());
    EXPECT_EQ(item.ADSStock(), 7);
    EXPECT_EQ(item.TransCode(), QStringLiteral("10002"));
    EXPECT_TRUE(item.WithVAT());
    // No inventory count was recorded, so LastInventoryCount is an invalid date.
    EXPECT_FALSE(item.LastInventoryCount().isValid());

    // Never ordered nor delivered there; the product's own delivery time comes first.
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10002"), QStringLiteral("19")));
    EXPECT_EQ(item.POMonthsToDeliver(), 3);
    // No PO line turns the flag on for this item, so it reads false and the date text is empty.
    EXPECT_FALSE(item.MinimumOrAverageConsumption());
    EXPECT_EQ(item.StartDate(), QString());
    EXPECT_FALSE(item.LastDeliveryDate().isValid());
    // An invalid date and a quantity of 0 are what a missing delivery reads as.
    EXPECT_EQ(item.LastDeliveryQty(), 0);
}

// LoadItem reads again when the location changes, even for the same item. It keeps the held
// figures only when both item and location match.
TEST_P(ItemAtLocationTest, SameItemAtAnotherLocationIsReadAgain) {
    auto user = test_support::signOnForTest(database());
    clsItem item;
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001"), QStringLiteral("19")));
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001"), QStringLiteral("20")));
    EXPECT_EQ(item.OnHand(), 3);
    EXPECT_EQ(item.GLCode(), QStringLiteral("GL-WARD"));
    // The same item at the same location reads nothing.
    db().execute(QStringLiteral("UPDATE tbInvent SET OnHand = 99"));
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001"), QStringLiteral("20")));
    EXPECT_EQ(item.OnHand(), 3);

    // Not kept at the location: every member is reset.
    EXPECT_FALSE(item.LoadItem(QStringLiteral("10002"), QStringLiteral("20")));
    EXPECT_EQ(item.ItemID(), QString());
    EXPECT_EQ(item.GLCode(), QString());
    // The unit falls to 0 and the ADS flag to false, not to the BOTTLE unit or flag read before.
    EXPECT_EQ(item.UOM(), 0);
    EXPECT_FALSE(item.IsADSStock());
    // A code of one space returns true after the failed load.
    EXPECT_TRUE(item.LoadItem(QStringLiteral(" "), QStringLiteral("20")));
}

// ItemMaster returns the same shared pointer on repeat reads. After 10002 is loaded, it shows that
// item's master row.
TEST_P(ItemAtLocationTest, MasterRecordFollowsTheItem) {
    auto user = test_support::signOnForTest(database());
    clsItem item;
    item.setActiveConnection(&db());
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001"), QStringLiteral("19")));
    const auto master = item.ItemMaster();
    EXPECT_EQ(master->ItemID(), QStringLiteral("10001"));
    EXPECT_EQ(item.ItemMaster(), master);
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10002"), QStringLiteral("19")));
    EXPECT_EQ(item.ItemMaster()->ItemName(), QStringLiteral("SYRUP"));
}

// With nobody signed on, LoadItem raises the class error whose source reads clsItem:LoadItem
// Method.
TEST_P(ItemAtLocationTest, LoadFailureIsTheClassError) {
    clsItem item;  // nobody signed on
    business_test::expectClassError([&] { item.LoadItem(QStringLiteral("10001"), QStringLiteral("19")); },
                                    QStringLiteral("clsItem:LoadItem Method"));
}

// LoadPurchaseOrder matches on both PO number and location, and returns the held header when asked
// for the same pair. On a miss it clears the header, with order status U and an invalid date. A
// leading space in the number still finds the row.
TEST_P(ItemAtLocationTest, PurchaseOrderHeaderByNumberAndLocation) {
    auto user = test_support::signOnForTest(database());
    test_support::addPOHeader(db(), {.recordNumber = 40000, .poNumber = QStringLiteral("PO-7"),
                                     .locationID = QStringLiteral("19"),
                                     .requisitioner = QStringLiteral("E01"), .rivNumber = QStringLiteral("R-1"),
                                     .rivDate = test_support::someDay(), .totalCost = 150.5,
                                     .termsID = 3, .invoiceNumber = QStringLiteral("INV-9"),
                                     .orderStatus = QStringLiteral("B")});
    clsPurchaseOrder order;
    // An empty number and an empty location find nothing and return false.
    EXPECT_FALSE(order.LoadPurchaseOrder(QString(), QString()));
    ASSERT_TRUE(order.LoadPurchaseOrder(QStringLiteral("PO-7"), QStringLiteral("19")));
    EXPECT_EQ(order.RecordNumber(), 40000);  // beyond 16 bits
    EXPECT_EQ(order.PODate(), test_support::someDay());
    EXPECT_EQ(order.RIVNumber(), QStringLiteral("R-1"));
    EXPECT_EQ(order.Requisitioner(), QStringLiteral("E01"));
    EXPECT_EQ(order.Invoice(), QStringLiteral("INV-9"));
    EXPECT_EQ(order.OrderStatus(), QStringLiteral("B"));
    EXPECT_EQ(order.TotalAmount(), dec("150.5"));

    db().execute(QStringLiteral("UPDATE tbInvPOHeader SET InvoiceNumber = 'CHANGED'"));
    // The stored invoice has changed, but this repeat of the held pair does not read it.
    EXPECT_TRUE(order.LoadPurchaseOrder(QStringLiteral("PO-7"), QStringLiteral("19")));  // cached
    EXPECT_EQ(order.Invoice(), QStringLiteral("INV-9"));
    // The same number at another location is not that order.
    EXPECT_FALSE(order.LoadPurchaseOrder(QStringLiteral("PO-7"), QStringLiteral("20")));
    EXPECT_EQ(order.PONumber(), QString());
    EXPECT_EQ(order.OrderStatus(), QStringLiteral("U"));
    EXPECT_FALSE(order.PODate().isValid());
    // After the miss the held number is empty, so this load reads the row again and sees the
    // changed invoice.
    ASSERT_TRUE(order.LoadPurchaseOrder(QStringLiteral(" PO-7"), QStringLiteral("19")));
    EXPECT_EQ(order.Invoice(), QStringLiteral("CHANGED"));
}

INVENTORY_INSTANTIATE_BACKENDS(ItemAtLocationTest);

}  // namespace
