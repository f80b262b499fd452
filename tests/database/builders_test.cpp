/*
 * Checks the test_support builders that other tests use to seed rows. Each add call must write a
 * row the schema accepts, defaults must land as the builder fills them, and fields named in
 * designated initialisers must replace those defaults. The first test reads columns back, one of
 * them derived from others. The second checks that the default user holds the rights probed and
 * that a user given a list of rights and locations gets exactly those.
 */
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;

namespace {

class BuildersTest : public DatabaseTest {};

// Every builder writes a row that the schema accepts; defaults and overrides land as stated.
TEST_P(BuildersTest, EachKindOfRowWithDefaultsAndOverrides) {
    using namespace test_support;
    addSite(db());
    addLocation(db());
    // A null QString and a null QVariant are passed to store SQL NULL; the count below checks both
    // columns for location 22.
    addLocation(db(), {.locationID = "22", .location = "MEDICAL WARD", .status = QString(),
                       .isWareHouse = 1, .isDispensingArea = QVariant()});
    addSupplier(db());
    addUnit(db());
    addClassification(db(), {.starter = 1});
    addTerms(db());
    addItem(db());
    addItem(db(), {.itemID = "10002", .itemName = "GAUZE PAD", .packing = 12});
    addInvent(db(), {.onHand = 40});
    addStockCard(db(), {.quantity = 40, .balance = 40});
    // The second card row takes 5 out (WD) from 40, leaving a balance of 35; MAX(StockCardID) of 2
    // shows that the two rows are numbered 1 and 2.
    addStockCard(db(), {.transDate = someDay(9), .quantity = 5, .summaryCode = "WD", .balance = 35});
    addReceivingHeader(db());
    // TotalNetCost is not passed, yet 3 × 2.5 = 7.5 is expected, so the stored total is quantity
    // times net cost.
    addReceivingLine(db(), {.quantity = 3, .netCost = 2.5});
    addPOHeader(db());
    addPOLine(db());

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvLocation WHERE Status IS NULL AND "
                          "isDispensingArea IS NULL AND LocationID = ?", {"22"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Packing FROM tbInvMaster WHERE ItemID = ?", {"10002"}).toInt(), 12);
    EXPECT_EQ(db().scalar("SELECT MAX(StockCardID) FROM tbInvStockCard").toInt(), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT TotalNetCost FROM tbInvRRDetails").toDouble(), 7.5);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status IS NULL").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Starter FROM tbInvClassification").toInt(), 1);
}

TEST_P(BuildersTest, UserWithAllOrSomeRights) {
    using namespace test_support;
    addUser(db());
    // Only isPU and isStockCard are granted, so each sum below, one granted right plus one not
    // granted, is 1.
    addUser(db(), {.employeeCode = "E1", .employeeName = "CLERK", .departmentID = "4",
                   .rights = {"isPU", "isStockCard"}, .locations = {"19", "22"}});

    EXPECT_EQ(db().scalar("SELECT isRIVDelete FROM tbInvUserSettings WHERE UserID = ?", {"ADMIN"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT isRepListRR FROM tbInvUserSettingsReport WHERE UserID = ?", {"ADMIN"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT isPU + isRIV FROM tbInvUserSettings WHERE UserID = ?", {"E1"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT isStockCard + isPriceList FROM tbInvUserSettingsReport "
                          "WHERE UserID = ?", {"E1"}).toInt(), 1);
    // Two listed locations give two tbInvUserLocation rows.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?", {"E1"}).toInt(), 2);
    // The department lands in tbPasswordMain of the Password schema, keyed by employee code.
    EXPECT_EQ(db().scalar("SELECT DepartmentID FROM Password.tbPasswordMain WHERE EmployeeCode = ?",
                          {"E1"}).toString(), "4");
}

INVENTORY_INSTANTIATE_BACKENDS(BuildersTest);

}  // namespace
