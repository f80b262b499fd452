/*
 * Tests the lookup searches of the supplier, unit, group type, terms, item master and item objects
 * against rows that prepare seeds for each backend. Each test sets a ui::ModalScript whose lambda
 * works the lookup window if one is shown, and shownCount reports how many were shown. The first
 * test expects a text with one match to load that row with no window. The second expects several
 * matches to show the window once, where Cancel keeps the supplier already loaded and Select loads
 * the chosen row.
 */
#include "business/clsGroupType.h"
#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "business/clsSupplier.h"
#include "business/clsTerms.h"
#include "business/clsUnitOfMeasure.h"
#include "platform/ui/Modal.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTableView>
#include <QWidget>

using test_support::DatabaseTest;

namespace {

// Closes the lookup window with its Cancel (Close) button.
void cancel(QWidget* window) {
    // The object name cmdOptions_0 is the button this test treats as Cancel; findChild gives null
    // when no button has that name, so the window must carry it.
    window->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
}

class SearchTest : public DatabaseTest {
protected:
    void prepare() override {
        // Both supplier names start with "AL", so "alpi" matches only ALPINE MED while "AL"
        // matches both.
        test_support::addSupplier(db(), {.supplierID = QStringLiteral("1"), .supplierName = QStringLiteral("ALPHA DRUG")});
        test_support::addSupplier(db(), {.supplierID = QStringLiteral("2"), .supplierName = QStringLiteral("ALPINE MED")});
        // Both units start with "BO", so "BOTT" picks only BOTTLE, code 4.
        test_support::addUnit(db(), {.unitOfMeasureID = 3, .unitOfMeasure = QStringLiteral("BOX")});
        test_support::addUnit(db(), {.unitOfMeasureID = 4, .unitOfMeasure = QStringLiteral("BOTTLE")});
        test_support::addTerms(db(), {.termsID = 2, .terms = QStringLiteral("COD")});
        // Added with plain SQL; the group search for "6" expects to find this row and its
        // description VITAMINS.
        db().execute(QStringLiteral("INSERT INTO tbInvGroupType (GroupCode, GroupDescription) VALUES (6, 'VITAMINS')"));
        test_support::addLocation(db());
        test_support::addItem(db(), {.itemID = QStringLiteral("10001"), .itemName = QStringLiteral("PARACETAMOL")});
        // The OnHand of 8 is what clsItem::SearchItem later reads back for item 10001.
        test_support::addInvent(db(), {.itemID = QStringLiteral("10001"), .onHand = 8});
    }
};

// A text that matches exactly one row shows no window and loads that row.
TEST_P(SearchTest, OneMatchLoadsWithoutAWindow) {
    auto user = test_support::signOnForTest(database());
    // A window shown by mistake is closed by Cancel and counted, so the shownCount check at the
    // end fails.
    ui::ModalScript none([](QWidget* w) { cancel(w); });

    business::clsSupplier supplier;
    supplier.setActiveConnection(&db());
    // The text is in lower case, yet ALPINE MED (ID 2) is expected, so the match ignores case.
    ASSERT_TRUE(supplier.SearchSupplier(QStringLiteral("alpi")));
    EXPECT_EQ(supplier.SupplierID(), QStringLiteral("2"));
    business::clsUnitOfMeasure unit;
    ASSERT_TRUE(unit.SearchUOM(QStringLiteral("BOTT")));
    EXPECT_EQ(unit.Code(), 4);
    business::clsGroupType group;
    group.setActiveConnection(&db());
    ASSERT_TRUE(group.SearchUOM(QStringLiteral("6")));
    EXPECT_EQ(group.Description(), QStringLiteral("VITAMINS"));
    business::clsTerms terms;
    terms.setActiveConnection(&db());
    ASSERT_TRUE(terms.SearchTerms(QStringLiteral("co")));
    EXPECT_EQ(terms.Code(), 2);
    business::clsItemMaster master;
    master.setActiveConnection(&db());
    ASSERT_TRUE(master.SearchItem(QStringLiteral("para")));
    EXPECT_EQ(master.ItemID(), QStringLiteral("10001"));
    business::clsItem item;
    ASSERT_TRUE(item.SearchItem(QStringLiteral("10001"), QStringLiteral("PHARMACY WAREHOUSE"), QStringLiteral("19")));
    EXPECT_EQ(item.OnHand(), 8);

    // Zero shows means every search above found its single row without the window.
    EXPECT_EQ(none.shownCount(), 0);
}

// Several matches show the window: a pick loads it, a cancel leaves the object as it was.
TEST_P(SearchTest, PickOrCancelInTheWindow) {
    auto user = test_support::signOnForTest(database());
    business::clsSupplier supplier;
    supplier.setActiveConnection(&db());
    // Supplier 1 is loaded first, so the cancel below can be checked against an object that
    // already holds a row.
    ASSERT_TRUE(supplier.LoadSupplier(QStringLiteral("1")));
    {
        ui::ModalScript script([](QWidget* w) { cancel(w); });
        // "AL" matches both suppliers, so the window shows; Cancel makes SearchSupplier return
        // false and leaves ALPHA DRUG loaded.
        EXPECT_FALSE(supplier.SearchSupplier(QStringLiteral("AL")));
        EXPECT_EQ(script.shownCount(), 1);
        EXPECT_EQ(supplier.SupplierName(), QStringLiteral("ALPHA DRUG"));
    }
    {
        // A list of everything waits for a choice: Select takes the row chosen.
        ui::ModalScript script([](QWidget* w) {
            auto* list = w->findChild<QTableView*>();
            ASSERT_NE(list, nullptr);
            // No row is preselected, so Select would have nothing to take until a row is set.
            EXPECT_FALSE(list->currentIndex().isValid());
            // The check below expects BOTTLE in row 0, ahead of BOX.
            list->setCurrentIndex(list->model()->index(0, 0));
            // cmdOptions_1 is the Select button; it makes SearchUOM return true with the current
            // row loaded.
            w->findChild<QPushButton*>(QStringLiteral("cmdOptions_1"))->click();
        });
        business::clsUnitOfMeasure unit;
        // An empty text matches both units, so the window lists them all.
        ASSERT_TRUE(unit.SearchUOM(QString()));
        EXPECT_EQ(unit.Description(), QStringLiteral("BOTTLE"));
    }
}

INVENTORY_INSTANTIATE_BACKENDS(SearchTest);

}  // namespace
