/*
 * Tests card-discount entry in two parts. First it reads the window's text boxes, which yields
 * either a CardDiscount record or the message for the first bad box. Then, on each database
 * backend, it saves, lists by card type and searches. Every save goes through a local helper that
 * reads the held record just before saving, as a window does after loading a discount. The save's
 * result tells an addition (true) from an edit of an existing card type and item (false).
 */
#include "database/procedures/CardDiscountProcedures.h"
#include "platform/core/Error.h"
#include "product_master/CardDiscountEntry.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using inv::Decimal;
using product_master::CardDiscountBoxes;
using product_master::readCardDiscount;

namespace {

// A save from a window that has just read the discount.
bool saveCardDiscount(db::Connection& connection, const database::CardDiscount& discount) {
    // The held record is read right before the save, keyed by card type and item, as it would be
    // in a window that has just loaded that discount.
    db::HeldRecord held = product_master::heldCardDiscount(connection, discount.cardTypeID, discount.itemID);
    return product_master::saveCardDiscount(connection, held, discount);
}

// Each box is checked before anything is saved; the first one that is wrong is named.
TEST(CardDiscountEntryTest, TheBoxesAreCheckedBeforeASave) {
    // The spaces around the code are trimmed, "1,000" reads as 1000 despite its thousands comma,
    // and an unchecked active box gives itemStatus 1.
    const CardDiscountBoxes good{.cardTypeKey = "2", .code = " 10001 ", .months = "6", .firstDiscount = "20",
                                 .secondDiscount = "12.5", .quantity = "1,000", .active = false};
    const auto read = readCardDiscount(good);
    ASSERT_TRUE(std::holds_alternative<database::CardDiscount>(read));
    const auto& d = std::get<database::CardDiscount>(read);
    EXPECT_EQ(d.cardTypeID, 2);
    EXPECT_EQ(d.itemID, "10001");
    EXPECT_EQ(d.timePeriod, 6);
    EXPECT_EQ(d.secondDiscount, *Decimal::parse(u"12.5"));
    EXPECT_EQ(d.quantity, Decimal(1000));
    EXPECT_EQ(d.itemStatus, 1);

    // Each case makes one box wrong and leaves the others valid, so the message shows which check
    // fired. The cases are an empty card type, a fractional or negative month count, a first
    // discount above 100, text or a negative number as the second discount, and an empty or
    // negative quantity.
    const struct {
        CardDiscountBoxes boxes;
        const char* message;
    } wrong[] = {
        {{.cardTypeKey = "", .code = "1", .months = "1", .firstDiscount = "1", .secondDiscount = "1", .quantity = "1"},
         "Invalid Card Type..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1.5", .firstDiscount = "1", .secondDiscount = "1", .quantity = "1"},
         "Invalid Time Period..."},
        {{.cardTypeKey = "1", .code = "1", .months = "-1", .firstDiscount = "1", .secondDiscount = "1", .quantity = "1"},
         "Invalid Time Period..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1", .firstDiscount = "100.01", .secondDiscount = "1", .quantity = "1"},
         "Invalid 1st Period Discount..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1", .firstDiscount = "1", .secondDiscount = "abc", .quantity = "1"},
         "Invalid 2nd Period Discount..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1", .firstDiscount = "1", .secondDiscount = "-5", .quantity = "1"},
         "Invalid 2nd Period Discount..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1", .firstDiscount = "1", .secondDiscount = "1", .quantity = ""},
         "Invalid Quantity..."},
        {{.cardTypeKey = "1", .code = "1", .months = "1", .firstDiscount = "1", .secondDiscount = "1", .quantity = "-2"},
         "Invalid Quantity..."},
    };
    // ASSERT ends the test at the first case that reads as a record, before std::get<QString>
    // could throw bad_variant_access.
    for (const auto& w : wrong) {
        const auto result = readCardDiscount(w.boxes);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << w.message;
        EXPECT_EQ(std::get<QString>(result), w.message);
    }
}

class CardDiscountTest : public test_support::DatabaseTest {
protected:
    // Before each test, adds a supplier, a unit and a classification with builder defaults, then
    // items 10001 and 10002, then signs the work on.
    void prepare() override {
        test_support::addSupplier(db());
        test_support::addUnit(db());
        test_support::addClassification(db());
        test_support::addItem(db());
        test_support::addItem(db(), {.itemID = "10002", .itemName = "AMOXICILLIN 500MG CAPSULE"});
        test_support::worksAs(db());
    }
    // Builds terms for card type 1 with a first discount of 20, a second of 10 and a quantity of
    // 30. Only the item, the status and the months vary, and the months default to 3.
    database::CardDiscount discount(const char* item, int status, int months = 3) {
        return {.cardTypeID = 1, .itemID = item, .timePeriod = months, .firstDiscount = Decimal(20),
                .secondDiscount = Decimal(10), .itemStatus = status, .quantity = Decimal(30)};
    }
};

// Added once, then edited; listed by card type, the inactive ones only when asked; the search
// gives the terms with the item's facts.
TEST_P(CardDiscountTest, DiscountsAreAddedEditedAndListed) {
    // 10001 is saved with status 0 and 10002 with status 1. A second save of 10001 with 9 months
    // returns false because it edits the existing row, so two rows remain.
    EXPECT_TRUE(saveCardDiscount(db(), discount("10001", 0)));
    EXPECT_TRUE(saveCardDiscount(db(), discount("10002", 1)));
    EXPECT_FALSE(saveCardDiscount(db(), discount("10001", 0, 9)));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCardDiscount").toInt(), 2);

    // Without inactive rows only 10001 is listed, so status 0 is the active one. Column 2 holds
    // the edited 9 months and column 5 holds the status as text.
    const db::Recordset active = database::sp_Inv_LoadDiscountedItems(db(), 1, false);
    ASSERT_EQ(active.recordCount(), 1);
    EXPECT_EQ(active.valueAt(0, 0).toString(), "10001");
    EXPECT_EQ(active.valueAt(0, 2).toInt(), 9);
    EXPECT_EQ(active.valueAt(0, 5).toString(), "Active");
    const db::Recordset all = database::sp_Inv_LoadDiscountedItems(db(), 1, true);
    ASSERT_EQ(all.recordCount(), 2);
    // With inactive rows included, the list is in item-name order: AMOXICILLIN comes before
    // PARACETAMOL.
    EXPECT_EQ(all.valueAt(0, 0).toString(), "10002");  // by name
    EXPECT_EQ(all.valueAt(0, 5).toString(), "Inactive");
    // Card type 2 has no terms, so its list is empty even when inactive rows are included.
    EXPECT_EQ(database::sp_Inv_LoadDiscountedItems(db(), 2, true).recordCount(), 0);

    // The search returns the terms together with the item's name, supplier and unit, the last two
    // coming from the builder defaults in prepare. The same item under card type 2 finds nothing.
    const auto found = database::sp_Inv_SearchDiscountedItem(db(), "10001", 1);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->terms.timePeriod, 9);
    EXPECT_EQ(found->terms.firstDiscount, Decimal(20));
    EXPECT_EQ(found->itemName, "PARACETAMOL 500MG TABLET");
    EXPECT_EQ(found->supplier, "TEST SUPPLIER");
    EXPECT_EQ(found->unitOfMeasure, "PIECE");
    EXPECT_FALSE(database::sp_Inv_SearchDiscountedItem(db(), "10001", 2).has_value());
}

// A save of an item that is not in the product table writes nothing. The card discounts are open
// to every user, as their menu entry is: a user holding no right at all saves.
TEST_P(CardDiscountTest, AnUnknownItemIsRefusedAndNoRightIsNeeded) {
    // Item 99999 has no product row, so the save throws inv::Error and the count stays at 0.
    EXPECT_THROW(saveCardDiscount(db(), discount("99999", 0)), inv::Error);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCardDiscount").toInt(), 0);
    // ADMIN is given an empty list of rights before the save is tried again.
    test_support::addRights(db(), "ADMIN", {});
    EXPECT_TRUE(saveCardDiscount(db(), discount("10001", 0)));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvCardDiscount").toInt(), 1);
}

// Instantiates the parameterised suite over the database backends, so each TEST_P above runs on
// every backend.
INVENTORY_INSTANTIATE_BACKENDS(CardDiscountTest);

}  // namespace
