/*
 * These database tests cover three master-record classes: clsSupplier, clsLocation and clsGeneric,
 * on each backend. newSupplier builds an unsaved supplier with a name, status A and a terms code,
 * on the test connection. The tests check code numbering on the first save and updating on the
 * next, and trimming on insert only. They check how each loader treats the code it holds, resets
 * on a miss and maps nulls, and how supplier terms are read on first use. They also check the
 * errors raised when terms or a connection are missing.
 */
#include "business/TestHelpers.h"
#include "business/clsGeneric.h"
#include "business/clsLocation.h"
#include "business/clsSupplier.h"
#include "platform/ui/MessageBox.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

using business::clsLocation;
using business::clsSupplier;
using business_test::expectClassError;
using test_support::DatabaseTest;

namespace {

class MasterRecordTest : public DatabaseTest {
protected:
    void prepare() override { test_support::worksAs(db()); }
    // The table name is spliced into the SQL with arg, so only table names written in these tests
    // are passed.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    std::unique_ptr<clsSupplier> newSupplier(const QString& name, int termsCode) {
        auto supplier = std::make_unique<clsSupplier>();
        supplier->setActiveConnection(&db());
        supplier->setSupplierName(name);
        supplier->setStatus(QStringLiteral("A"));
        supplier->Terms()->setCode(termsCode);
        return supplier;
    }
};

// A new supplier's code is one more than the highest existing code by numeric value, and it is
// written back to the object. The text New set beforehand is replaced.
TEST_P(MasterRecordTest, SupplierCodesAreNumberedAndHandedBack) {
    auto user = test_support::signOnForTest(database());
    auto first = newSupplier(QStringLiteral("FIRST"), 0);
    ASSERT_TRUE(first->Update());
    EXPECT_EQ(first->SupplierID(), QStringLiteral("1"));

    test_support::addSupplier(db(), {.supplierID = QStringLiteral("7")});
    test_support::addSupplier(db(), {.supplierID = QStringLiteral("12")});
    auto added = newSupplier(QStringLiteral("O'HARA MEDICAL"), 0);
    added->setSupplierID(QStringLiteral("New"));
    ASSERT_TRUE(added->Update());
    EXPECT_EQ(added->SupplierID(), QStringLiteral("13"));  // by value: 13 follows 12, not 7
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SupplierName FROM tbInvSupplier WHERE SupplierID = '13'"))
                  .toString(),
              QStringLiteral("O'HARA MEDICAL"));
    // A terms code of 0 is stored as a null TermsID.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT TermsID FROM tbInvSupplier WHERE SupplierID = '13'")).isNull());

    // The second save of the same object updates its row.
    added->Terms()->setCode(2);
    added->setFreeGoods(true);
    // The second Update edits row 13. The row count stays at four, and the new terms code 2 is
    // stored.
    ASSERT_TRUE(added->Update());
    EXPECT_EQ(count(QStringLiteral("tbInvSupplier")), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TermsID FROM tbInvSupplier WHERE SupplierID = '13'")).toInt(), 2);
}

// Update raises inv::Error when the supplier has no terms object. It raises it again when terms
// are set but there is no active connection. Neither attempt writes a row.
TEST_P(MasterRecordTest, SupplierNeedsItsTermsAndAConnection) {
    clsSupplier noTerms;
    noTerms.setActiveConnection(&db());
    EXPECT_THROW(noTerms.Update(), inv::Error);
    clsSupplier noConnection;
    // With terms set, this supplier lacks only a connection.
    noConnection.setTerms(std::make_shared<business::clsTerms>());
    EXPECT_THROW(noConnection.Update(), inv::Error);
    EXPECT_EQ(count(QStringLiteral("tbInvSupplier")), 0);
}

// Loading the held code again returns true without reading, even after its row is deleted. A code
// with no row returns false and clears every member. Here that code is 5 with a trailing space,
// which differs from the held 5. A blank code returns true.
TEST_P(MasterRecordTest, SupplierLoadRules) {
    auto user = test_support::signOnForTest(database());
    test_support::addTerms(db(), {.termsID = 3, .terms = QStringLiteral("COD")});
    test_support::addSupplier(db(), {.supplierID = QStringLiteral("5"), .status = QStringLiteral("I"),
                                     .termsID = 3, .freeGoods = 1, .contactPerson = QStringLiteral("ANA"),
                                     .ssl = 2, .poMonthsToDeliver = 1.5});
    test_support::addSupplier(db(), {.supplierID = QStringLiteral("6")});
    clsSupplier supplier;  // no ActiveConnection: the load reads on the signed-on connection
    ASSERT_TRUE(supplier.LoadSupplier(QStringLiteral("5")));
    EXPECT_TRUE(supplier.FreeGoods());
    // DT carries the supplier's delivery months, fraction included, so 1.5 reads as 1.5.
    EXPECT_DOUBLE_EQ(supplier.DT(), 1.5);
    db().execute(QStringLiteral("DELETE FROM tbInvSupplier WHERE SupplierID = '5'"));
    EXPECT_TRUE(supplier.LoadSupplier(QStringLiteral("5")));  // the code held: nothing read
    EXPECT_EQ(supplier.ContactPerson(), QStringLiteral("ANA"));

    // A code without a row resets every member, so a later save writes nothing stale.
    EXPECT_FALSE(supplier.LoadSupplier(QStringLiteral("5 ")));
    EXPECT_EQ(supplier.SupplierID(), QString());
    EXPECT_EQ(supplier.Status(), QString());
    EXPECT_FALSE(supplier.FreeGoods());
    EXPECT_EQ(supplier.ContactPerson(), QString());
    EXPECT_EQ(supplier.SSL(), 0);
    ASSERT_TRUE(supplier.LoadSupplier(QStringLiteral("6")));
    EXPECT_TRUE(supplier.LoadSupplier(QStringLiteral("   ")));
    EXPECT_EQ(supplier.SupplierName(), QString());
}

// Terms() reads the terms row on first use, then returns the same pointer. Loading another
// supplier gives a different terms object, and a null TermsID reads as code 0.
TEST_P(MasterRecordTest, SupplierTermsLoadOnFirstRead) {
    auto user = test_support::signOnForTest(database());
    test_support::addTerms(db(), {.termsID = 3, .terms = QStringLiteral("COD")});
    test_support::addSupplier(db(), {.supplierID = QStringLiteral("5"), .termsID = 3});
    test_support::addSupplier(db(), {.supplierID = QStringLiteral("6")});
    clsSupplier supplier;
    supplier.setActiveConnection(&db());
    ASSERT_TRUE(supplier.LoadSupplier(QStringLiteral("5")));
    const auto terms = supplier.Terms();
    EXPECT_EQ(terms->Description(), QStringLiteral("COD"));
    EXPECT_EQ(supplier.Terms(), terms);
    ASSERT_TRUE(supplier.LoadSupplier(QStringLiteral("6")));
    EXPECT_NE(supplier.Terms(), terms);
    EXPECT_EQ(supplier.Terms()->Code(), 0);  // null terms: no terms
}

// LoadLocation maps null warehouse and dispensing flags to 1 and a null status to A. Unlike the
// other loaders, it reads again for the code it already holds, so the new description shows.
TEST_P(MasterRecordTest, LocationCodesNullsAndTrimming) {
    test_support::addLocation(db(), {.locationID = QStringLiteral("9"), .status = QString(),
                                     .isWareHouse = QVariant(), .isDispensingArea = QVariant()});
    test_support::addLocation(db(), {.locationID = QStringLiteral("19")});
    clsLocation location;
    location.setActiveConnection(&db());
    ASSERT_TRUE(location.LoadLocation(QStringLiteral("9")));
    EXPECT_EQ(location.IsWareHouse(), 1);
    EXPECT_EQ(location.isDispensingArea(), 1);
    EXPECT_EQ(location.Status(), QStringLiteral("A"));
    // The code held is read again.
    db().execute(QStringLiteral("UPDATE tbInvLocation SET Location = 'RENAMED' WHERE LocationID = '9'"));
    ASSERT_TRUE(location.LoadLocation(QStringLiteral("9")));
    EXPECT_EQ(location.Description(), QStringLiteral("RENAMED"));

    clsLocation added;
    added.setActiveConnection(&db());
    added.setDescription(QStringLiteral("  CHILDREN'S WARD  "));
    added.setIsPirvanPrice(true);
    // The new location's code follows the highest one, 19, so it gets 20. Its description is
    // trimmed on this insert.
    ASSERT_TRUE(added.Update());
    EXPECT_EQ(added.Code(), QStringLiteral("20"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = '20'")).toString(),
              QStringLiteral("CHILDREN'S WARD"));
    ASSERT_TRUE(added.Update());  // now an edit: stored as held
    EXPECT_EQ(count(QStringLiteral("tbInvLocation")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = '20'")).toString(),
              QStringLiteral("  CHILDREN'S WARD  "));

    clsLocation reread;
    reread.setActiveConnection(&db());
    ASSERT_TRUE(reread.LoadLocation(QStringLiteral("20")));
    EXPECT_TRUE(reread.IsPirvanPrice());
    // A code with no row returns false and resets the members to their defaults: status A and
    // IsPirvanPrice false.
    EXPECT_FALSE(reread.LoadLocation(QStringLiteral("21")));
    EXPECT_EQ(reread.Status(), QStringLiteral("A"));
    EXPECT_FALSE(reread.IsPirvanPrice());
}

// With no connection, Update shows one message and then raises the class error for
// clsLocation:Update Method.
TEST_P(MasterRecordTest, LocationSaveFailureShowsThenRaises) {
    ui::MessageScript messages;
    clsLocation location;
    expectClassError([&] { location.Update(); }, QStringLiteral("clsLocation:Update Method"));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The classification name is found through the generic's ClassificationID. G2 points at an ID with
// no classification row, so its name reads as empty text. A missing generic returns false and
// clears the code and name. Loading without a connection raises the class error.
TEST_P(MasterRecordTest, GenericWithAndWithoutClassification) {
    db().execute(QStringLiteral("INSERT INTO tbforClassification (ClassificationID, ClassificationName) "
                                "VALUES ('C1', 'ANALGESICS')"));
    db().execute(QStringLiteral("INSERT INTO tbforGeneric (GenericID, GenericName, ClassificationID) "
                                "VALUES ('G1', 'PARACETAMOL', 'C1'), ('G2', 'ORPHAN', 'NONE')"));
    business::clsGeneric generic;
    generic.setActiveConnection(&db());
    ASSERT_TRUE(generic.LoadGeneric(QStringLiteral("G1")));
    EXPECT_EQ(generic.Classification(), QStringLiteral("ANALGESICS"));
    ASSERT_TRUE(generic.LoadGeneric(QStringLiteral("G2")));
    EXPECT_EQ(generic.Classification(), QString());
    EXPECT_FALSE(generic.LoadGeneric(QStringLiteral("G9")));
    EXPECT_EQ(generic.GenericID(), QString());
    EXPECT_EQ(generic.GenericName(), QString());
    business::clsGeneric unconnected;
    expectClassError([&] { unconnected.LoadGeneric(QStringLiteral("G1")); },
                     QStringLiteral("clsGeneric:LoadGeneric Method"));
}

INVENTORY_INSTANTIATE_BACKENDS(MasterRecordTest);

}  // namespace
