/*
 * These database tests cover clsItemMaster on each backend. prepare seeds a workstation and the
 * builders' default supplier, unit and classification. newProduct fills a product the way the
 * product window fills a new one, bound to a given connection. The tests check how LoadItem maps
 * nulls to defaults, keeps the last code and resets on a miss. They check how Update numbers a new
 * product from the highest numeric code, then updates that row on later saves. They also cover
 * rounding on insert versus update, a flag written only under one site's rules, the error for
 * missing related records, and distinct codes when two workstations add at once.
 */
#include "business/TestHelpers.h"
#include "business/clsItemMaster.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"


using business::clsItemMaster;
using test_support::DatabaseTest;
using test_support::dec;

namespace {

class ItemMasterTest : public DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        test_support::addSupplier(db());
        test_support::addUnit(db());
        test_support::addClassification(db());
    }
    // A product filled as the product window fills a new one, on connection.
    std::unique_ptr<clsItemMaster> newProduct(db::Connection& connection, const QString& name) {
        // The product is returned as a unique_ptr bound to the caller's connection. That lets the
        // concurrent test build one per call on each workstation's own connection.
        auto item = std::make_unique<clsItemMaster>();
        item->setActiveConnection(&connection);
        item->setItemName(name);
        item->Supplier()->setSupplierID(QStringLiteral("1"));
        // The manufacturer, subclass and category get empty codes and the group code 0, so only
        // the supplier, class and unit carry codes.
        item->Manufacturer()->setSupplierID(QString());
        item->ItemClass()->setCode(QStringLiteral("A"));
        item->UnitOfMeasure()->setCode(1);
        item->GroupDescription()->setCode(0);
        item->ClassSub()->setCode(QString());
        item->ClassCategory()->setCode(QString());
        return item;
    }
    // The column name is spliced into the SQL with arg, so only column names written in these
    // tests are passed. The item code is bound as a parameter.
    QVariant column(const QString& name, const QString& item) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = ?").arg(name), {item});
    }
    int products() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt(); }
};

// With these columns null, LoadItem fills defaults: 0 for the bar code and old code, N and A for
// the Medicare fields, and X for EndorseMedicine. The senior discount reads false, the expiry is
// today's date in kExpiryDateFormat, and the discount percent is 0.
TEST_P(ItemMasterTest, NullsReadAsTheirDefaults) {
    auto user = test_support::signOnForTest(database());
    test_support::addItem(db(), {.itemID = QStringLiteral("10001"), .listCost = 12.3456789,
                                 .oralInject = QString()});
    // The UPDATE has no WHERE clause and so touches every row, which here is only item 10001.
    db().execute(QStringLiteral("UPDATE tbInvMaster SET BarCode = NULL, OldItemID = NULL, MedicareType = NULL, "
                                "MedicareCategory = NULL, IsSeniorDiscounted = NULL, ExpiryDate = NULL, "
                                "MacDiscAmount = 2.5, MacDiscPercent = NULL"));
    clsItemMaster item;
    item.setActiveConnection(&db());
    ASSERT_TRUE(item.LoadItem(QStringLiteral("10001")));
    EXPECT_EQ(item.BarCode(), QStringLiteral("0"));
    EXPECT_EQ(item.OldItemID(), QStringLiteral("0"));
    EXPECT_EQ(item.MedicareType(), QStringLiteral("N"));
    EXPECT_EQ(item.MedicareCategory(), QStringLiteral("A"));
    EXPECT_EQ(item.EndorseMedicine(), QStringLiteral("X"));
    EXPECT_FALSE(item.SeniorCitizenDiscount());
    EXPECT_EQ(item.ExpiryDate(), QDate::currentDate().toString(business::kExpiryDateFormat));
    EXPECT_EQ(item.MacDiscAmount(), QStringLiteral("2.5"));
    EXPECT_EQ(item.MacDiscPercent(), QStringLiteral("0"));
    // ListCost is rounded to five decimals, so 12.3456789 becomes 12.34568.
    EXPECT_EQ(item.ListCost(), dec("12.34568"));
    EXPECT_EQ(item.UnitOfMeasure()->Description(), QStringLiteral("PIECE"));
}

// Asked for the code it already holds, LoadItem returns true without reading, even after that row
// is deleted. A code with no row returns false and resets every member. Group descriptions follow
// each product's group code.
TEST_P(ItemMasterTest, LoadRulesAndRelatedRecords) {
    auto user = test_support::signOnForTest(database());
    db().execute(QStringLiteral("INSERT INTO tbInvGroupType (GroupCode, GroupDescription) VALUES (1, 'ONE'), (2, 'TWO')"));
    test_support::addItem(db(), {.itemID = QStringLiteral("1"), .supplierID = QStringLiteral("99"),
                                 .glCode = QStringLiteral("GL-1"), .groupCode = 1});
    test_support::addItem(db(), {.itemID = QStringLiteral("2"), .groupCode = 2});
    clsItemMaster item;
    item.setActiveConnection(&db());
    ASSERT_TRUE(item.LoadItem(QStringLiteral("1")));
    EXPECT_EQ(item.GroupDescription()->Description(), QStringLiteral("ONE"));
    // A supplier code no row holds gives a supplier with an empty code, the same on each read.
    const auto supplier = item.Supplier();
    EXPECT_EQ(supplier->SupplierID(), QString());
    // Supplier() returns the same shared pointer on each read, so the related record is built once
    // per load.
    EXPECT_EQ(item.Supplier(), supplier);
    db().execute(QStringLiteral("DELETE FROM tbInvMaster WHERE ItemID = '1'"));
    EXPECT_TRUE(item.LoadItem(QStringLiteral("1")));  // the code held: nothing read
    // GLCode still holds the value from the first load, which shows that the deleted row was not
    // read.
    EXPECT_EQ(item.GLCode(), QStringLiteral("GL-1"));

    ASSERT_TRUE(item.LoadItem(QStringLiteral("2")));
    EXPECT_EQ(item.GroupDescription()->Description(), QStringLiteral("TWO"));
    // No row: every member is reset, the account code and the window's own members too.
    item.setItemClassTag(QStringLiteral("T"));
    EXPECT_FALSE(item.LoadItem(QStringLiteral("1")));
    EXPECT_EQ(item.ItemID(), QString());
    EXPECT_EQ(item.GLCode(), QString());
    EXPECT_EQ(item.ItemClassTag(), QString());
    EXPECT_EQ(item.EndorseMedicine(), QStringLiteral("X"));
    EXPECT_EQ(item.GroupDescription()->Code(), 0);
    // After the reset, a code of only spaces returns true.
    EXPECT_TRUE(item.LoadItem(QStringLiteral("  ")));

    clsItemMaster unconnected;
    // Without an active connection, LoadItem raises the class error whose source names the class
    // and method.
    business_test::expectClassError([&] { unconnected.LoadItem(QStringLiteral("2")); },
                                    QStringLiteral("clsItemMaster:LoadItem Method"));
}

// The largest of the numeric codes 1, 15 and 7 is 15, so the next product gets 16, and neither
// P0012 nor AB-3 yields a larger number. The code 999 set on the object before saving is replaced.
TEST_P(ItemMasterTest, NewProductCodesCountOnFromTheHighestNumber) {
    auto first = newProduct(db(), QStringLiteral("FIRST"));
    ASSERT_TRUE(first->Update());
    // With no product stored yet, the first code is 1.
    EXPECT_EQ(first->ItemID(), QStringLiteral("1"));

    for (const char* code : {"P0012", "15", "7", "AB-3"})
        test_support::addItem(db(), {.itemID = QString::fromLatin1(code)});
    // On insert, the surrounding spaces are trimmed and the apostrophe is stored unchanged.
    auto added = newProduct(db(), QStringLiteral("  DOCTOR'S CHOICE  "));
    added->setItemID(QStringLiteral("999"));
    ASSERT_TRUE(added->Update());
    EXPECT_EQ(added->ItemID(), QStringLiteral("16"));
    EXPECT_EQ(column(QStringLiteral("ItemName"), QStringLiteral("16")).toString(), QStringLiteral("DOCTOR'S CHOICE"));
    // IncludeInStatement is written as 1 on insert, although newProduct never sets it.
    EXPECT_EQ(column(QStringLiteral("IncludeInStatement"), QStringLiteral("16")).toInt(), 1);

    // Saved again, the same product is updated (its name now as held).
    ASSERT_TRUE(added->Update());
    // There are still six rows: one from the first save, four from the builder and product 16. So
    // the second Update changed row 16 and did not add a row.
    EXPECT_EQ(products(), 6);
    EXPECT_EQ(column(QStringLiteral("ItemName"), QStringLiteral("16")).toString(),
              QStringLiteral("  DOCTOR'S CHOICE  "));
}

// Each setter's value is read back from the stored row. On insert, MarkupIn 12.345 is stored as
// 12.35 while FixedPrice keeps all of 7.1234. The expiry text round-trips through LoadItem in
// month/day/year form.
TEST_P(ItemMasterTest, ValueFormsOfInsertAndUpdate) {
    auto item = newProduct(db(), QStringLiteral("FORMS"));
    item->setFixedPrice(dec("7.1234"));
    item->setDownTime(dec("3"));
    item->setListCost(dec("12.5"));
    item->setMarkupIn(dec("12.345"));
    item->setMacDiscAmount(QStringLiteral("2.5"));
    item->setExpiryDate(QStringLiteral("12/31/2026"));
    // The value passed to setQuantity is stored in the MacQuantity column.
    item->setQuantity(dec("2.5"));
    ASSERT_TRUE(item->Update());
    const QString code = item->ItemID();
    EXPECT_DOUBLE_EQ(column(QStringLiteral("FixedPrice"), code).toDouble(), 7.1234);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("DownTime"), code).toDouble(), 3);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("ListCost"), code).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("MarkupIn"), code).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("MacDiscAmount"), code).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("MacQuantity"), code).toDouble(), 2.5);
    clsItemMaster reread;
    reread.setActiveConnection(&db());
    ASSERT_TRUE(reread.LoadItem(code));
    EXPECT_EQ(reread.ExpiryDate(), QStringLiteral("12/31/2026"));

    ASSERT_TRUE(item->Update());  // an edit keeps fixed prices to two decimals
    // The same 7.1234 is stored as 7.12 on this second save, where the insert kept four decimals.
    EXPECT_DOUBLE_EQ(column(QStringLiteral("FixedPrice"), code).toDouble(), 7.12);
}

// IncludeInMasterRpt is written only by an update, and only under the KZV site rules. The insert
// writes 0 at both sites.
TEST_P(ItemMasterTest, MasterReportFlagAtOneSiteOnly) {
    auto user = test_support::signOnForTest(database());
    for (const QString& site : {QStringLiteral("KZV"), QStringLiteral("JUX")}) {
        SCOPED_TRACE(site.toStdString());
        // The site rules are replaced on the signed-on session, so the saves below read the site
        // from session state.
        session::current().gSiteRules = domain::SiteRules(site);
        auto item = newProduct(db(), QStringLiteral("FLAGGED"));
        item->setIncludeInMasterRpt(true);
        ASSERT_TRUE(item->Update());  // a new product: the flag is never written
        EXPECT_EQ(column(QStringLiteral("IncludeInMasterRpt"), item->ItemID()).toInt(), 0);
        ASSERT_TRUE(item->Update());
        EXPECT_EQ(column(QStringLiteral("IncludeInMasterRpt"), item->ItemID()).toInt(),
                  site == QStringLiteral("KZV") ? 1 : 0);
    }
}

// With no supplier or other related records set, Update shows one message and then raises the
// class error. The error's source is the method label followed by the shown text, and no row is
// written.
TEST_P(ItemMasterTest, SaveWithoutItsRelatedRecordsShowsThenRaises) {
    // MessageScript records the messages shown, so the test can count and read them.
    ui::MessageScript messages;
    clsItemMaster item;
    item.setActiveConnection(&db());
    item.setItemName(QStringLiteral("NO SUPPLIER"));
    try {
        item.Update();
        // This line is reached only if Update returns without raising.
        ADD_FAILURE() << "no error";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.number(), business_test::kClassError);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(e.source(), QStringLiteral("clsItemMaster:Update Method") + messages.shown()[0].text);
    }
    EXPECT_EQ(products(), 0);
}

// Two workstations adding products at once get different codes.
TEST_P(ItemMasterTest, ConcurrentNewProductsGetDistinctCodes) {
    // Ten saves per workstation give twenty rows, and the highest numeric code among them is 20.
    constexpr int perWorkstation = 10;
    test_support::onTwoWorkstations(database(), perWorkstation, [this](db::Connection& connection) {
        // The return value of Update is not checked. Only the rows stored afterwards are counted.
        newProduct(connection, QStringLiteral("PRODUCT"))->Update();
    });
    EXPECT_EQ(products(), 2 * perWorkstation);
    // CAST makes MAX compare the codes as numbers, so 20 ranks above 9.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(CAST(ItemID AS INTEGER)) FROM tbInvMaster")).toInt(),
              2 * perWorkstation);
}

INVENTORY_INSTANTIATE_BACKENDS(ItemMasterTest);

}  // namespace
