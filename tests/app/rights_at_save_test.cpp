/*
 * Tests that saves, postings, deletions, balance runs and settings changes refuse work when the
 * signed-on user lacks the matching right, and that stored rows stay as they were. The fixture
 * seeds a site, two locations, an item with its location row, receiving, withdrawal and
 * purchase-order documents, and a clerk limited to location 19. signOnWithout rewrites the clerk's
 * rights to all menu rights but one and signs the clerk on over db(). Each case snapshots its
 * tables through state, runs the work and compares. Further tests cover figures that keep their
 * stored value without their own right, and rights changed while a user is already signed on.
 */
#include "business/clsItemClass.h"
#include "business/clsItemMaster.h"
#include "business/clsUnitOfMeasure.h"
#include "database/documents/DocumentPosting.h"
#include "database/procedures/UserRightColumns.h"
#include "platform/core/Error.h"
#include "product_master/LocationItems.h"
#include "product_master/ProductSave.h"
#include "product_master/SupplierChange.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "reference_tables/LocationRecord.h"
#include "reference_tables/SupplierRecord.h"
#include "reference_tables/TermsTable.h"
#include "settings/SiteSettings.h"
#include "settings/UserRightsStore.h"
#include "stock_movements/AdjustmentSave.h"
#include "stock_movements/BalanceRun.h"
#include "stock_movements/ReturnDocument.h"
#include "stock_movements/TransferDocuments.h"
#include "stock_movements/TransferPosting.h"
#include "stock_movements/TransferStore.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace test_support;

namespace {

// Every save, posting and deletion of a stock or master-data document asks the database, inside
// its own transaction, whether the user signed on over the connection holds the right of the
// main window's entry that leads to it. Whatever road reaches the work, a user without the right
// changes nothing.
class RightsAtSaveTest : public DatabaseTest {
protected:
    // Receiving record 1 is a purchase and record 2 a return (summary code RS, quantity -1), so
    // the posting and delete cases have one document of each kind. The cases address the
    // withdrawal header as record 1 and the purchase-order header by its record 1.
    void prepare() override {
        addSite(db());
        addLocation(db());
        addLocation(db(), {.locationID = "20", .location = "WARD"});
        addSupplier(db());
        addUnit(db());
        addClassification(db());
        addTerms(db());
        addItem(db());
        addInvent(db());
        addReceivingHeader(db(), {.recordNumber = 1});
        addReceivingLine(db(), {.recordNumber = 1});
        addReceivingHeader(db(), {.recordNumber = 2, .summaryCode = "RS", .transNum = "RET-1"});
        addReceivingLine(db(), {.recordNumber = 2, .quantity = -1});
        addWithdrawalHeader(db());
        addWithdrawalLine(db());
        addPOHeader(db());
        addUser(db(), {.employeeCode = kClerk, .employeeName = "CLERK, THE", .departmentID = "4", .locations = {"19"}});
    }
    // The user's rights become every one but the right named (every one for "").
    void signOnWithout(const QString& right) {
        // Both settings tables are cleared first so the clerk's rights come only from the list
        // built below, whatever an earlier case granted.
        db().execute("DELETE FROM tbInvUserSettings WHERE UserID = ?", {kClerk});
        db().execute("DELETE FROM tbInvUserSettingsReport WHERE UserID = ?", {kClerk});
        QStringList rights;
        // Each menu-right column is compared with the named right. An empty name matches none, so
        // every right is granted; "isWD" grants all but isWD.
        for (const char* column : database::kMenuRightColumns)
            if (right != QLatin1String(column))
                rights << QLatin1String(column);
        addRights(db(), kClerk, rights);
        // The save checks read the user signed on over db()'s connection, so this must follow the
        // rights change.
        db().setSignedOnUser(kClerk);
    }
    // Every field of every row goes into one string joined by '|', row after row, so two snapshots
    // compare as plain strings. A query with no rows gives an empty string.
    QString state(const QString& sql) {
        QStringList values;
        const db::Recordset rows = db().open(sql);
        for (int row = 0; row < rows.recordCount(); ++row)
            for (int field = 0; field < rows.fieldCount(); ++field)
                values << rows.valueAt(row, field).toString();
        return values.join('|');
    }
    // The posting cases differ only in record number: 1 for the purchase or withdrawal, 2 for the
    // return.
    database::PostingRequest posting(qint64 record) {
        return {.recordNumber = record, .userID = kClerk, .serverDate = someDay()};
    }
    // The progress callback ignores its argument and always returns true. The cases run each Work
    // both with no location and with location 19.
    static void runBalances(db::Connection& connection, stock_movements::BalanceRun::Work work,
                            std::optional<QString> locationID) {
        stock_movements::BalanceRun(connection, work, std::move(locationID))
            .run([](const stock_movements::BalanceRun::Progress&) { return true; });
    }
    // The same code names the seeded user, the rows the rights are written under and the user
    // signed on.
    const QString kClerk = QStringLiteral("CLERK");
};

TEST_P(RightsAtSaveTest, AUserWithoutTheRightChangesNothing) {
    // On hand that the recompute would set from 114 to 14, and a running balance not yet worked
    // out.
    addStockCard(db(), {.quantity = 14});
    // Every tbInvent row is set to 114 while the stock card holds 14. A recompute that slipped
    // through would change OnHand in a snapshot and in the final check for 114.
    db().execute("UPDATE tbInvent SET OnHand = 114");
    // The settings and User Settings work on the session's connection: a clerk of department 4.
    auto clerk = signOnForTest(database(), kClerk, "CLERK, THE", "4");
    using stock_movements::BalanceRun;
    // Several queries are joined with "; " and split again by the loop, so one case can snapshot
    // three rights tables at once.
    const QString rights = "SELECT * FROM tbInvUserSettings ORDER BY UserID; "
                           "SELECT * FROM tbInvUserSettingsReport ORDER BY UserID; "
                           "SELECT UserID, LocationID FROM tbInvUserLocation ORDER BY 1, 2";
    const QString receiving = "SELECT RecordNumber, COALESCE(Status, ''), RRNumber FROM tbInvRRHeader ORDER BY 1";
    const QString transfers = "SELECT RecordNumber, COALESCE(Status, '') FROM tbInvWithdrawHeader ORDER BY 1";
    // A posting that got through would change either the on-hand figure or the stock card row
    // count.
    const QString stock = "SELECT OnHand FROM tbInvent UNION ALL SELECT COUNT(*) FROM tbInvStockCard";
    // right is the one withheld, entry is the name the error must mention, state holds the queries
    // to snapshot, and work is run on db().
    const struct {
        const char* right;
        const char* entry;
        QString state;  // what must stay as it was
        std::function<void(db::Connection&)> work;
    } cases[] = {
        {"isPU", "Purchase Recording", receiving,
         [&](db::Connection& c) { receiving::saveReceivingReport(c, {.locationID = "19", .supplierID = "1"}, {}, kClerk); }},
        {"isPU", "Purchase Recording", receiving + "; " + stock,
         [&](db::Connection& c) { receiving::postReceivingDocument(c, posting(1)); }},
        {"isPU", "Purchase Recording", receiving, [](db::Connection& c) { receiving::deleteOpenDocument(c, 1); }},
        {"isRT", "Return to Supplier", receiving,
         [](db::Connection& c) { stock_movements::saveReturn(c, {.locationID = "19", .supplierID = "1"}, {}); }},
        {"isRT", "Return to Supplier", receiving,
         [&](db::Connection& c) { receiving::postReceivingDocument(c, posting(2)); }},
        {"isRT", "Return to Supplier", receiving, [](db::Connection& c) { receiving::deleteOpenDocument(c, 2); }},
        {"isWD", "Withdrawal Posting", transfers,
         [&](db::Connection& c) {
             stock_movements::saveTransfer(c, {.header = {.locationID = "19", .targetLocationID = "20"}},
                                           {.employeeCode = kClerk});
         }},
        {"isWD", "Withdrawal Posting", transfers,
         [&](db::Connection& c) { stock_movements::postTransfer(c, posting(1)); }},
        {"isWD", "Withdrawal Posting", transfers, [](db::Connection& c) { stock_movements::deleteOpenTransfer(c, 1); }},
        {"isAD", "Adjust Physical Count", "SELECT COUNT(*) FROM tbInvAdjustment",
         [&](db::Connection& c) {
             stock_movements::saveAdjustment(c, {.locationID = "19", .itemID = "10001", .documentNumber = "C-1",
                                                 .transDate = someDay(), .quantity = inv::Decimal(4),
                                                 .userID = kClerk});
         }},
        {"isPOTransaction", "Purchase Order", "SELECT COUNT(*) FROM tbInvPOHeader",
         [&](db::Connection& c) { purchase_orders::savePurchaseOrder(c, {}, {.employeeCode = kClerk}); }},
        {"isPODelete", "delete purchase orders", "SELECT COUNT(*) FROM tbInvPOHeader",
         [](db::Connection& c) { purchase_orders::deletePurchaseOrder(c, 1); }},
        {"isMaster", "Product Table (Master File)", "SELECT ItemName, SupplierID FROM tbInvMaster",
         [](db::Connection& c) {
             // The business classes save through Update on the connection given by
             // setActiveConnection, a second road to the master table that must meet the same
             // check.
             business::clsItemMaster item;
             item.setActiveConnection(&c);
             item.LoadItem(QStringLiteral("10001"));
             item.setItemName(QStringLiteral("RENAMED"));
             item.Update();
         }},
        {"isMaster", "Product Table (Master File)", "SELECT ItemName, SupplierID FROM tbInvMaster",
         [](db::Connection& c) { product_master::changeSupplier(c, "10001", "1"); }},
        {"isLocation", "Update Product Table (Location)", "SELECT Markup_In FROM tbInvent",
         [](db::Connection& c) {
             // The held record is read before the save and handed to it together with the new
             // mark-up of 99.
             db::HeldRecord held = product_master::heldLocationItem(c, "10001", "19");
             product_master::saveLocationItem(c, held, {.locationID = "19", .itemID = "10001", .markupIn = 99},
                                              QString());
         }},
        {"isLocationTable", "Location Table", "SELECT COUNT(*) FROM tbInvLocation",
         [](db::Connection& c) {
             // These cases compare row counts, so a new row getting through would show.
             db::HeldRecord held = reference_tables::heldLocation(c, QString());
             reference_tables::saveLocation(c, held, {.description = "NEW WARD"});
         }},
        {"isSupplierTable", "Supplier Table", "SELECT COUNT(*) FROM tbInvSupplier",
         [](db::Connection& c) {
             db::HeldRecord held = reference_tables::heldSupplier(c, QString());
             reference_tables::saveSupplier(c, held, {.name = "NEW SUPPLIER"});
         }},
        {"isProdClassTable", "Product Classification Table", "SELECT COUNT(*) FROM tbInvClassification",
         [](db::Connection& c) {
             business::clsItemClass added;
             added.setActiveConnection(&c);
             added.setCode(QStringLiteral("New"));
             added.setDescription(QStringLiteral("SUPPLIES"));
             added.Update();
         }},
        {"isTermsTable", "Terms of Payment Table", "SELECT COUNT(*) FROM tbInvTerms",
         [](db::Connection& c) {
             db::HeldRecord held = reference_tables::heldTerms(c, 0);
             reference_tables::saveTerms(c, held, {0, "NET 60 DAYS", 60, "A"});
         }},
        {"isUOMTable", "Unit of Measure Table", "SELECT COUNT(*) FROM tbInvUnitOfMeasure",
         [](db::Connection& c) {
             business::clsUnitOfMeasure unit;
             unit.setActiveConnection(&c);
             unit.setDescription(QStringLiteral("BOX"));
             unit.Update();
         }},
        {"isRecomputeInvBalance", "Recompute Inventory Balance", "SELECT OnHand FROM tbInvent",
         [](db::Connection& c) { runBalances(c, BalanceRun::Work::OnHand, std::nullopt); }},
        {"isRecomputeInvBalance", "Recompute Inventory Balance", "SELECT OnHand FROM tbInvent",
         [](db::Connection& c) { runBalances(c, BalanceRun::Work::OnHand, QStringLiteral("19")); }},
        {"isUpdateStockCardBalance", "update stock card balances", "SELECT Balance FROM tbInvStockCard",
         [](db::Connection& c) { runBalances(c, BalanceRun::Work::RunningBalances, std::nullopt); }},
        {"isUpdateStockCardBalance", "update stock card balances", "SELECT Balance FROM tbInvStockCard",
         [](db::Connection& c) { runBalances(c, BalanceRun::Work::RunningBalances, QStringLiteral("19")); }},
        {"isSystemSettings", "System Setting", "SELECT POMonthsToDeliver, SSL, isListCost FROM tbHospitalInfo",
         [](db::Connection&) {
             // The lambda ignores its connection, since the settings calls take none and work on
             // the session's connection.
             db::HeldRecord held = settings::HeldSiteSettings();
             settings::SaveSiteSettings(held, {.deliveryMonths = 9, .ceilingBuffer = 4, .listCost = true});
         }},
        // User Settings belongs to the administrators: a clerk holding every other right still
        // cannot grant himself one.
        {"isPU", "change User Settings", rights,
         [&](db::Connection&) {
             // The withheld right is isPU, yet the error must name User Settings, since that right
             // belongs to the administrators and not to the entry the bit grants.
             db::HeldRecord held = settings::HeldUserProfile(kClerk);
             settings::WriteMenuRights(held, {{3, true}});
         }},
        {"isStockCard", "change User Settings", rights,
         [&](db::Connection&) {
             db::HeldRecord held = settings::HeldUserReports(kClerk);
             settings::SaveUserReports(held, settings::ReportRightTicks{true});
         }},
        {"", "change User Settings", rights,
         [&](db::Connection&) { settings::AddUserLocations(kClerk, {QStringLiteral("20")}); }},
        {"", "change User Settings", rights,
         [&](db::Connection&) { settings::RemoveUserLocations(kClerk, {QStringLiteral("19")}); }},
        {"", "change User Settings", rights, [&](db::Connection&) {
             db::HeldRecord held = settings::HeldUserProfile(kClerk);
             settings::SetPOSuffix(held, "Z");
         }},
    };
    // For each case the clerk is signed on anew without the case's right. The work must throw
    // NoRight with "right to <entry>" in its description, and the snapshots must match whether or
    // not it threw.
    for (const auto& c : cases) {
        // Failures are labelled, for example "Purchase Recording without isPU".
        SCOPED_TRACE(std::string(c.entry) + " without " + c.right);
        signOnWithout(QLatin1String(c.right));
        QStringList before;
        for (const QString& sql : c.state.split("; "))
            before << state(sql);
        try {
            // A normal return is a failure. An exception other than inv::Error is not caught and
            // ends the test.
            c.work(db());
            ADD_FAILURE() << "done without the right";
        } catch (const inv::Error& e) {
            EXPECT_EQ(e.kind(), inv::ErrorKind::NoRight) << e.what();
            EXPECT_TRUE(e.description().contains(QStringLiteral("right to %1").arg(c.entry))) << e.what();
        }
        QStringList after;
        for (const QString& sql : c.state.split("; "))
            after << state(sql);
        EXPECT_EQ(after, before);
    }
    // Neither recompute case, with or without a location, touched the 114.
    EXPECT_EQ(db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = '19'").toInt(), 114);
    // Given the rights, the same work puts the balances right.
    signOnWithout(QString());
    runBalances(db(), BalanceRun::Work::OnHand, std::nullopt);
    runBalances(db(), BalanceRun::Work::RunningBalances, std::nullopt);
    EXPECT_EQ(db().scalar("SELECT OnHand FROM tbInvent WHERE LocationID = '19'").toInt(), 14);
    expectLedgerMatchesBalances(db());
}

// The figures with a right of their own (the item master's mark-ups, list cost, average cost and
// packing; a location's mark-ups and selling prices) are saved only by a user who holds it,
// whatever road reaches the save. Without it the save goes on and the stored figure stays, also
// where another workstation changed it after the window read it.
TEST_P(RightsAtSaveTest, AFigureWithARightOfItsOwnIsSavedOnlyWithIt) {
    using product_master::LocationItemRecord;
    using product_master::ProductEntry;
    using product_master::SaveRoad;
    // The clerk's own connection later plays the other workstation writing behind the window's
    // back.
    auto user = signOnForTest(database(), kClerk, "CLERK, THE", "4");  // the audit rows' user
    // Item 10001 as the product window reads it from its boxes, one figure entered.
    auto product = [](auto enter, SaveRoad road = SaveRoad::Plain) {
        return [=](db::Connection& c, double figure) {
            ProductEntry e{.itemID = "10001", .itemName = "PARACETAMOL 500MG TABLET", .supplierID = "1",
                           .packing = 100, .markupIn = 60, .markupOut = 25, .listCost = 100, .averageCost = 1,
                           .unitCode = 1};
            enter(e, figure);
            db::HeldRecord held = product_master::heldProduct(c, e.itemID);
            product_master::saveProduct(c, held, e, {}, road);
        };
    };
    // Its row at "19" as the location window reads it, one figure entered.
    auto row = [](auto enter) {
        // Same for the location row of 10001 at 19, saved with the "Save" argument.
        return [=](db::Connection& c, double figure) {
            LocationItemRecord r{.locationID = "19", .itemID = "10001", .markupIn = 60, .markupOut = 25};
            enter(r, figure);
            db::HeldRecord held = product_master::heldLocationItem(c, r.itemID, r.locationID);
            product_master::saveLocationItem(c, held, r, "Save");
        };
    };
    // stored is the seeded figure, entered is what the user types, and meanwhile is what another
    // workstation writes between read and save.
    const struct {
        const char* right;
        const char* table;
        const char* column;
        double stored, entered, meanwhile;
        std::function<void(db::Connection&, double)> save;
    } figures[] = {
        {"isMasterAC", "tbInvMaster", "AverageCost", 1, 777, 3,
         product([](auto& e, double v) { e.averageCost = inv::Decimal::fromDouble(v); })},
        {"isMasterLC", "tbInvMaster", "ListCost", 100, 120, 110,
         product([](auto& e, double v) { e.listCost = inv::Decimal::fromDouble(v); })},
        {"isMasterIPM", "tbInvMaster", "MarkupIn", 60, 70, 65,
         product([](auto& e, double v) { e.markupIn = inv::Decimal::fromDouble(v); })},
        {"isMasterOPM", "tbInvMaster", "MarkupOut", 25, 30, 35,
         product([](auto& e, double v) { e.markupOut = inv::Decimal::fromDouble(v); })},
        {"isMasterPacking", "tbInvMaster", "Packing", 100, 10, 50,
         product([](auto& e, double v) { e.packing = int(v); })},
        {"isLocationIPM", "tbInvent", "Markup_In", 60, 70, 65,
         row([](auto& r, double v) { r.markupIn = inv::Decimal::fromDouble(v); })},
        {"isLocationOPM", "tbInvent", "Markup_Out", 25, 30, 35,
         row([](auto& r, double v) { r.markupOut = inv::Decimal::fromDouble(v); })},
        {"isLocationIPP", "tbInvent", "SellingPriceIn", 0, 5, 9,
         row([](auto& r, double v) { r.sellingPriceIn = inv::Decimal::fromDouble(v); })},
        {"isLocationOPP", "tbInvent", "SellingPriceOut", 0, 5, 9,
         row([](auto& r, double v) { r.sellingPriceOut = inv::Decimal::fromDouble(v); })},
    };
    // For ListCost: 120 without the right leaves 100. The other connection then writes 110, and
    // saving the 100 the window read keeps 110. With every right, 120 is stored. The other figures
    // trace the same way.
    for (const auto& f : figures) {
        SCOPED_TRACE(f.right);
        const QString figure = QStringLiteral("SELECT %1 FROM %2").arg(f.column, f.table);
        signOnWithout(f.right);
        // No exception is expected here. The save goes on and only the figure is held back.
        f.save(db(), f.entered);
        EXPECT_EQ(db().scalar(figure).toDouble(), f.stored) << "saved without the right";
        // Another workstation changes the figure after the window read it.
        user.connection().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(f.table, f.column), {f.meanwhile});
        // Saving the figure the window read must not overwrite the value written meanwhile.
        EXPECT_NO_THROW(f.save(db(), f.stored));
        EXPECT_EQ(db().scalar(figure).toDouble(), f.meanwhile) << "changed on another workstation";
        signOnWithout(QString());
        f.save(db(), f.entered);
        EXPECT_EQ(db().scalar(figure).toDouble(), f.entered) << "saved with the right";
    }

    // The locations take the mark-up as saved; a new product takes the figure a new one starts with.
    signOnWithout("isMasterIPM");
    // Master MarkupIn is back to 60 here, because later saves in the loop with every right wrote
    // the entry's 60. Entering 90 without the right, the locations must get that 60, not 90.
    product([](auto& e, double v) { e.markupIn = inv::Decimal::fromDouble(v); }, SaveRoad::UpdateLocations)(db(), 90);
    EXPECT_EQ(db().scalar("SELECT Markup_In FROM tbInvent").toDouble(), 60);
    signOnWithout("isMasterAC");
    // A new item entered with average cost 5 but without isMasterAC must start at 0.
    product([](auto& e, double v) {
        e.itemID = "New";
        e.averageCost = inv::Decimal::fromDouble(v);
    })(db(), 5);
    EXPECT_EQ(db().scalar("SELECT AverageCost FROM tbInvMaster WHERE ItemID <> '10001'").toDouble(), 0);
    // A price without its right follows a mark-up changed with its right; a new row starts
    // with no price.
    signOnWithout("isLocationIPP");
    // The entered price is not kept without its right, but raising the mark-up to 70 with its
    // right still moves SellingPriceIn to 1.7.
    row([](auto& r, double v) { r.markupIn = inv::Decimal::fromDouble(v); })(db(), 70);
    EXPECT_EQ(db().scalar("SELECT SellingPriceIn FROM tbInvent").toDouble(), 1.7);
    // A new row at location 20 entered with price 5 without isLocationIPP must start at 0.
    db::HeldRecord newRow = product_master::heldLocationItem(db(), "10001", "20");
    product_master::saveLocationItem(
        db(), newRow, {.locationID = "20", .itemID = "10001", .markupIn = 60, .markupOut = 25, .sellingPriceIn = 5}, "Save");
    EXPECT_EQ(db().scalar("SELECT SellingPriceIn FROM tbInvent WHERE LocationID = '20'").toDouble(), 0);
}

// A right taken away in User Settings on another workstation holds at once for a user who is
// signed on already; given back, the same work is done. A connection nobody signed on over
// saves nothing.
TEST_P(RightsAtSaveTest, ARightTakenAwayHoldsAtOnce) {
    // The user is signed on over its own connection. The rights below change through db(), as
    // another workstation would.
    auto user = signOnForTest(database(), kClerk, "CLERK", "4");
    db::Connection& connection = user.connection();
    // With isWD cleared the delete throws, and the withdrawal count stays 1.
    db().execute("UPDATE tbInvUserSettings SET isWD = 0 WHERE UserID = ?", {kClerk});
    EXPECT_THROW(stock_movements::deleteOpenTransfer(connection, 1), inv::Error);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvWithdrawHeader").toInt(), 1);

    // Restored, the same call on the same connection deletes without signing on again.
    db().execute("UPDATE tbInvUserSettings SET isWD = 1 WHERE UserID = ?", {kClerk});
    EXPECT_EQ(stock_movements::deleteOpenTransfer(connection, 1), database::DeleteResult::Deleted);

    // db() is never signed on in this test, so a save over it must fail with NoRight.
    try {
        db::HeldRecord held = reference_tables::heldTerms(db(), 0);
        reference_tables::saveTerms(db(), held, {0, "NET 60 DAYS", 60, "A"});
        ADD_FAILURE() << "saved with no user signed on";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.kind(), inv::ErrorKind::NoRight);
    }
}

// The parameterised tests above run only through this instantiation.
INVENTORY_INSTANTIATE_BACKENDS(RightsAtSaveTest);

}  // namespace
