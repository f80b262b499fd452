/*
 * Tests the per-location item listing and the saving of location item rows, on every database
 * backend. SampleListingTest loads the sample hospital and takes the location with the most
 * tbInvent rows. It then checks the listing's row marks, its sort order and its search filter
 * against direct queries of the same tables. LocationRecordTest saves each record through a row
 * read just before the save, then reads the stored columns back. It also checks the
 * one-row-per-pair rule, the floor and ceiling check, the convenience flag and cabinet entries.
 */
#include "database/procedures/ProductProcedures.h"
#include "ProductFixture.h"

#include "database/sample/SampleHospital.h"
#include "platform/core/Error.h"
#include "product_master/LocationItems.h"

#include <algorithm>

using namespace product_master;

namespace {

// ---- The listing on the sample hospital -----------------------------------------------------

class SampleListingTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        // The location with the most tbInvent rows is picked so that the listing has plenty of
        // rows to mark and sort; the test later asserts it has more than ten.
        database::loadSampleHospital(db());
        // One item inactive in the master, one row of it below its level, one above it.
        location_ = db().scalar("SELECT LocationID FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC LIMIT 1")
                        .toString();
        // Both items become inactive in the master at every location. Zero on hand under level 5
        // makes 10001's rows below their level, and 50 on hand makes 10002's rows above it.
        db().execute("UPDATE tbInvMaster SET ItemStatus = 1 WHERE ItemID IN ('10001', '10002')");
        db().execute("UPDATE tbInvent SET OnHand = 0, MinStockLevel = 5 WHERE ItemID = '10001'");
        db().execute("UPDATE tbInvent SET OnHand = 50, MinStockLevel = 5 WHERE ItemID = '10002'");
    }
    QString location_;
};

// Rows below their minimum level are marked first, then items inactive in the master; each
// sort option orders the rows by its column, as a direct query of the same rows does.
TEST_P(SampleListingTest, MarksAndOrderAgreeWithTheTable) {
    // This mirrors the listing's own filter. A null location status counts as 0, so those rows
    // stay; only status 1 drops a row. A null OnHand or level compares as 0.
    const db::Recordset direct = db().open(
        "SELECT i.ItemID, COALESCE(i.OnHand, 0) AS OnHand, COALESCE(i.MinStockLevel, 0) AS Level, "
        "COALESCE(m.ItemStatus, 0) AS MasterStatus FROM tbInvent i JOIN tbInvMaster m ON m.ItemID = i.ItemID "
        "WHERE i.LocationID = ? AND COALESCE(i.ItemStatus, 0) <> 1",
        {location_});
    ASSERT_GT(direct.recordCount(), 10);
    QHash<QString, RowMark> expected;
    for (int row = 0; row < direct.recordCount(); ++row) {
        // Being below the level wins over being inactive. For 10001, 0 < 5 gives BelowStockLevel
        // even though its master status is 1.
        const bool below = direct.valueAt(row, 1).toDouble() < direct.valueAt(row, 2).toDouble();
        const bool inactive = direct.valueAt(row, 3).toInt() == 1;
        expected.insert(direct.valueAt(row, 0).toString(), below      ? RowMark::BelowStockLevel
                                                           : inactive ? RowMark::InactiveInMaster
                                                                      : RowMark::None);
    }
    // Each sort option is paired with the listing column its rows must be ordered by.
    struct Sort {
        LocationSort sort;
        int column;  // the listing column the rows are ordered by
    };
    for (const Sort& s : {Sort{LocationSort::Code, 0}, Sort{LocationSort::Description, 1},
                          Sort{LocationSort::Supplier, 3}, Sort{LocationSort::Class, 9}}) {
        SCOPED_TRACE(int(s.sort));
        const db::Recordset listing = loadLocationListing(db(), {.locationID = location_, .sort = s.sort});
        ASSERT_EQ(listing.recordCount(), direct.recordCount());
        QStringList keys;
        for (int row = 0; row < listing.recordCount(); ++row) {
            const QString code = listing.valueAt(row, 0).toString();
            EXPECT_EQ(rowMarkOf(listing, row), expected.value(code)) << code.toStdString();
            keys << listing.valueAt(row, s.column).toString();
        }
        // std::is_sorted compares with QString's operator<, so the listing's order must agree with
        // that comparison.
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << keys.join('|').toStdString();
    }
    const db::Recordset listing = loadLocationListing(db(), {.locationID = location_});
    // Holds one count per mark, indexed by the enum's int value.
    int marked[3] = {};
    for (int row = 0; row < listing.recordCount(); ++row)
        ++marked[int(rowMarkOf(listing, row))];
    // At least one row must carry each mark.
    EXPECT_GT(marked[int(RowMark::BelowStockLevel)], 0);
    EXPECT_GT(marked[int(RowMark::InactiveInMaster)], 0);
}

// What the search text matches under each option, and the inactive filter.
TEST_P(SampleListingTest, SearchFollowsTheSortOptionAndTheStatusFilter) {
    // This is the alphabetically first item name at the location.
    const QString name = db().scalar("SELECT m.ItemName FROM tbInvent i JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                                     "WHERE i.LocationID = ? ORDER BY m.ItemName LIMIT 1",
                                     {location_})
                             .toString();
    const QString code = db().scalar("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT 1",
                                     {location_})
                             .toString();
    const auto count = [&](LocationSort sort, const QString& text, bool inactive = false) {
        return loadLocationListing(db(), {location_, text, sort, inactive}).recordCount();
    };
    // The lower-cased first four letters of a name must still find rows, so a description search
    // ignores case.
    EXPECT_GT(count(LocationSort::Description, name.left(4).toLower()), 0);
    // Under the Description option an exact item code matches as well, giving exactly one row.
    EXPECT_EQ(count(LocationSort::Description, code), 1) << "the exact code";
    // This expects several codes at the location to share the first code's three-character prefix.
    EXPECT_GT(count(LocationSort::Code, code.left(3)), 1) << "codes beginning with the text";
    EXPECT_EQ(count(LocationSort::Supplier, "no such supplier"), 0);
    // The apostrophe goes into the query as a value, so it finds nothing and raises no error.
    EXPECT_EQ(count(LocationSort::Description, "O'"), 0) << "an apostrophe is searched as typed";
    // After these two updates, `code` is the only row not at status 1, and its status is NULL.
    db().execute("UPDATE tbInvent SET ItemStatus = NULL WHERE LocationID = ? AND ItemID = ?", {location_, code});
    db().execute("UPDATE tbInvent SET ItemStatus = 1 WHERE LocationID = ? AND ItemID <> ?", {location_, code});
    EXPECT_EQ(count(LocationSort::Code, ""), 1) << "a null status counts as active";
    // The inactive flag lists only status-1 rows, leaving out the null-status row, so this count
    // plus one equals the total.
    EXPECT_EQ(count(LocationSort::Code, "", true) + 1,
              db().scalar("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?", {location_}).toInt());
}

INVENTORY_INSTANTIATE_BACKENDS(SampleListingTest);

// ---- Records ---------------------------------------------------------------------------------

class LocationRecordTest : public product_test::ProductFixture {
protected:
    // GLCode carries surrounding spaces so the save's trimming can be seen: the stored value is
    // "5101". The decimals come from text, which keeps 12.6 exact.
    static LocationItemRecord record(const char* location, const char* item) {
        LocationItemRecord r;
        r.locationID = location;
        r.itemID = item;
        r.markupIn = test_support::dec("12.6");
        r.markupOut = 30;
        r.sellingPriceIn = test_support::dec("1.5");
        r.sellingPriceOut = test_support::dec("1.56");
        r.minStockLevel = 40;
        r.glCode = " 5101 ";
        return r;
    }
    // The column name is spliced into the SQL text, so only pass literal column names.
    QVariant at(const char* location, const char* item, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = ? AND ItemID = ?").arg(column),
                     {location, item});
    }
    // A save from a window that has just read the row.
    void save(const LocationItemRecord& r, const QString& auditText) {
        // The held row is read immediately before the save, so nothing can change between that
        // read and the write.
        db::HeldRecord held = heldLocationItem(db(), r.itemID, r.locationID);
        saveLocationItem(db(), held, r, auditText);
    }
    int rows(const char* location, const char* item) {
        return value("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ? AND ItemID = ?", {location, item}).toInt();
    }
};

// The latest order date is the latest date, not the latest text.
TEST_P(LocationRecordTest, LastOrderDateIsTheLatestDate) {
    // A text maximum would pick "12/01/2019" over "01/05/2020"; only a date comparison gives the
    // January order.
    test_support::addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-1", .orderDate = QDateTime(QDate(2019, 12, 1), QTime(9, 0))});
    test_support::addPOHeader(db(), {.recordNumber = 2, .poNumber = "PO-2", .orderDate = QDateTime(QDate(2020, 1, 5), QTime(9, 0))});
    test_support::addPOLine(db(), {.recordNumber = 1, .poNumber = "PO-1", .itemID = "10001"});
    test_support::addPOLine(db(), {.recordNumber = 2, .poNumber = "PO-2", .itemID = "10001"});
    // Location 19 holds two fixture rows. The second row has no purchase order, so its column 13
    // stays empty.
    const db::Recordset listing = loadLocationListing(db(), {.locationID = "19", .sort = LocationSort::Code});
    ASSERT_EQ(listing.recordCount(), 2);
    EXPECT_EQ(listing.valueAt(0, 13).toString(), "01/05/2020");
    EXPECT_EQ(listing.valueAt(1, 13).toString(), "") << "never ordered";
}

// One row per item and location: the database refuses a second, and saving a pair again
// updates its row. The fixed prices come from the item master at every save.
TEST_P(LocationRecordTest, OneRowPerItemAndLocation) {
    // A second row for an existing pair must fail at the database itself.
    EXPECT_THROW(db().execute("INSERT INTO tbInvent (LocationID, ItemID) VALUES ('19', '10001')"), inv::Error);
    // These master figures must reach the location row at every save, including the first.
    db().execute("UPDATE tbInvMaster SET FixedPrice = 9.5, FixedCharge = 10, FixedEmp = 8 WHERE ItemID = '10002'");
    save(record("20", "10002"), "Save Add/Edit Inventory Location, Item:AMOXICILLIN-AMOXIL");
    LocationItemRecord again = record("20", "10002");
    again.markupOut = 35;
    // The second save updates the same row, yet each save writes its own audit row, giving two.
    save(again, "Save Add/Edit Inventory Location, Item:AMOXICILLIN-AMOXIL");
    EXPECT_EQ(rows("20", "10002"), 1);
    EXPECT_EQ(at("20", "10002", "Markup_Out").toDouble(), 35);
    EXPECT_EQ(at("20", "10002", "Markup_In").toDouble(), 12.6);
    EXPECT_EQ(at("20", "10002", "GLCode").toString(), "5101");
    EXPECT_EQ(at("20", "10002", "FixedPrice").toDouble(), 9.5);
    EXPECT_EQ(at("20", "10002", "FixedEmp").toDouble(), 8);
    EXPECT_EQ(auditRows("Save Add/Edit Inventory Location, Item:AMOXICILLIN-AMOXIL"), 2);
    // An item missing from the item master throws and leaves neither a tbInvent row nor an audit
    // row.
    EXPECT_THROW(save(record("19", "99999"), "x"), inv::Error) << "not in the item master";
    EXPECT_EQ(rows("19", "99999"), 0);
    EXPECT_EQ(auditRows("x"), 0);
}

TEST_P(LocationRecordTest, FloorMustBeBelowCeilingWhenBothAreManual) {
    struct Case {
        bool isFloor, isCeiling;
        double floor, ceiling;
        bool refused;
    };
    // A refusal needs both flags set and the floor at or above the ceiling. So 10/10 and 11/10
    // fail, 9/10 passes, and with one flag off even 20/10 passes.
    for (const Case& c : {Case{true, true, 10, 10, true}, Case{true, true, 11, 10, true},
                          Case{true, true, 9, 10, false}, Case{false, true, 10, 10, false},
                          Case{true, false, 20, 10, false}, Case{false, false, 5, 1, false}}) {
        LocationItemRecord r = record("19", "10001");
        r.isFloor = c.isFloor;
        r.isCeiling = c.isCeiling;
        r.floor = inv::Decimal::fromDouble(c.floor);
        r.ceiling = inv::Decimal::fromDouble(c.ceiling);
        EXPECT_EQ(floorCeilingProblem(r).isEmpty(), !c.refused) << c.floor << " " << c.ceiling;
    }
    EXPECT_EQ(floorCeilingProblem({.isFloor = true, .isCeiling = true, .floor = 1, .ceiling = 1}),
              "Ceiling value must not be less than or equal to Floor.");
}

// The convenience flag is written at location "20" only; the cabinet when one is set, in the
// same unit as the row.
TEST_P(LocationRecordTest, ConvenienceAtItsLocationOnlyAndTheCabinetWithTheRow) {
    // The flag is set at every location, then each save clears it. Only location 20's row takes
    // the cleared value.
    db().execute("UPDATE tbInvent SET isConvenience = 1 WHERE ItemID = '10001'");
    for (const char* location : {"19", "20"}) {
        LocationItemRecord r = record(location, "10001");
        r.convenience = false;
        save(r, "save");
    }
    EXPECT_EQ(at("19", "10001", "isConvenience").toInt(), 1) << "kept elsewhere";
    EXPECT_EQ(at("20", "10001", "isConvenience").toInt(), 0);
    EXPECT_FALSE(isConvenienceItem(db(), "10001", "20"));

    // Only the active cabinet (status 'A') should be listed, so exactly one entry comes back.
    db().execute("INSERT INTO tbInvCabinet (CabinetID, CabinetName, Status) VALUES (7, 'SHELF A', 'A')");
    db().execute("INSERT INTO tbInvCabinet (CabinetID, CabinetName, Status) VALUES (8, 'OLD SHELF', 'I')");
    const db::Recordset cabinets = cabinetEntries(db());
    ASSERT_EQ(cabinets.recordCount(), 1);
    const QString entry = cabinets.valueAt(0, 0).toString();
    // Each entry pads the cabinet name and ends with the ID in its last ten characters.
    EXPECT_TRUE(entry.startsWith("SHELF A    "));
    EXPECT_EQ(entry.right(10).trimmed(), "7");
    LocationItemRecord r = record("19", "10001");
    r.cabinetID = "7";
    save(r, "save");
    EXPECT_EQ(at("19", "10001", "CabinetID").toString(), "7");
    // The row's cabinet yields the same entry text the list shows. Location 20 has no cabinet, so
    // the result is falsy.
    EXPECT_EQ(database::sp_Inv_LoadCabinetName(db(), "10001", "19"), entry);
    EXPECT_FALSE(database::sp_Inv_LoadCabinetName(db(), "10001", "20"));
}

INVENTORY_INSTANTIATE_BACKENDS(LocationRecordTest);

}  // namespace
