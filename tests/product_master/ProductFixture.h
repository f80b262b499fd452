/*
 * Shared fixture for the product-master tests. It seeds the test database with locations,
 * suppliers, a unit, classifications, a category, a subclass, items and per-location stock, then
 * signs on a user and sets the shell globals the windows read: menu rights, department access,
 * VAT, roundings and the default location. It also gives the expected edit page of item 10001,
 * helpers for scalar queries and audit-log counts, and a reader for grid cells. prepare builds
 * this state, and TearDown releases the signed-on user and clears the reports folder before the
 * base class tears down.
 */
#pragma once

#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "product_master/ProductSave.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <memory>

namespace product_test {

// A small hospital for the product windows: the warehouse "19" (the reference location of
// old prices), the convenience store "20" and a supply-price location "30"; two suppliers, one
// inactive; three items, two of them stocked; a signed-on user "ADMIN" holding every right.
class ProductFixture : public test_support::DatabaseTest {
protected:
    // Reference rows (site, locations, suppliers, unit, classifications, category and subclass)
    // are added before the items and stock rows that name them.
    void prepare() override {
        using namespace test_support;
        // The reports folder is a process-wide setting, so TearDown sets it back to an empty path.
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        addSite(db());
        addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(db(), {.locationID = "20", .location = "CONVENIENCE STORE"});
        addLocation(db(), {.locationID = "30", .location = "SUPPLY ROOM", .isPirvanPrice = 1});
        addSupplier(db(), {.supplierID = "1", .supplierName = "ABBOTT LABS"});
        addSupplier(db(), {.supplierID = "2", .supplierName = "ZUELLIG PHARMA"});
        addSupplier(db(), {.supplierID = "9", .supplierName = "CLOSED TRADING", .status = "I"});
        addUnit(db(), {.unitOfMeasureID = 1, .unitOfMeasure = "TABLET"});
        addClassification(db(), {.itemClassificationID = "A", .itemClassificationName = "MEDICINES"});
        addClassification(db(), {.itemClassificationID = "B", .itemClassificationName = "MEDICAL SUPPLIES"});
        db().execute("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES ('1', 'ESSENTIAL', 'A')");
        db().execute("INSERT INTO tbInvSubClass (SubClassID, SubClassDesc, Status) VALUES ('1', 'ORAL', 'A')");
        addItem(db(), {.itemID = "10001", .itemName = "PARACETAMOL 500MG TABLET", .itemDesc = "BIOGESIC",
                       .markupIn = 60, .markupOut = 25, .listCost = 100, .packing = 100,
                       .barCode = "4800001", .averageCost = 1.2, .fixedPrice = 0});
        addItem(db(), {.itemID = "10002", .itemName = "AMOXICILLIN 500MG CAPSULE", .itemDesc = "AMOXIL",
                       .supplierID = "2", .markupIn = 50, .markupOut = 20, .listCost = 850,
                       .packing = 100, .averageCost = 8.5});
        // Item 10003 has itemStatus 1 and class B, and it has no stock row at any location.
        addItem(db(), {.itemID = "10003", .itemName = "GAUZE PAD", .itemDesc = "STERILE", .itemStatus = 1,
                       .itemClassificationID = "B"});
        // The stock prices follow the list cost and markups. For 10001, a list cost of 100 with 60
        // gives 160 and with 25 gives 125. For 10002, 850 with 50 gives 1275 and with 20 gives
        // 1020.
        for (const char* location : {"19", "20"})
            addInvent(db(), {.locationID = location, .itemID = "10001", .onHand = 500, .markupIn = 60,
                             .markupOut = 25, .sellingPriceIn = 160, .sellingPriceOut = 125,
                             .averageCost = 1.2, .minStockLevel = 100});
        // Item 10002 is stocked only at location 19, with 10 on hand against a minimum level of
        // 200.
        addInvent(db(), {.locationID = "19", .itemID = "10002", .onHand = 10, .markupIn = 50,
                         .markupOut = 20, .sellingPriceIn = 1275, .sellingPriceOut = 1020,
                         .averageCost = 8.5, .minStockLevel = 200});
        addUser(db(), {.locations = {"19", "20", "30"}});
        worksAs(db());
        // The signed-on user is kept for the whole test and is released first in TearDown.
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        // These shell globals outlive a single test, so every prepare sets all of them again
        // instead of relying on what an earlier test left.
        shell::gMenuRights = allRights();
        shell::gDeptAccess = QStringLiteral("A");
        session::current().gVAT = 12;
        shell::gInPatientRounding = 0.05;
        shell::gOutPatientRounding = 0.05;
        shell::gDefaultLocation = QStringLiteral("19");
    }
    void TearDown() override {
        user_.reset();
        report::setReportsFolder(QString());
        // The base teardown runs only after the user and the reports folder have been released.
        DatabaseTest::TearDown();
    }

    // Walks the pointer-to-member table from columns() and sets each listed right to true. A right
    // added to that table is granted here with no change to this code.
    static shell::MenuRights allRights() {
        shell::MenuRights rights;
        for (const auto& [name, member] : shell::MenuRights::columns())
            rights.*member = true;
        return rights;
    }

public:
    // The edit page of item 10001 as loaded, unchanged.
    static product_master::ProductEntry paracetamol() {
        product_master::ProductEntry e;
        e.itemID = "10001";
        e.itemName = "PARACETAMOL 500MG TABLET";
        e.itemDesc = "BIOGESIC";
        e.supplierID = "1";
        e.packing = 100;
        e.markupIn = 60;
        e.markupOut = 25;
        e.listCost = 100;
        // The Decimal fields are built from text, so they hold exactly 1.2, 2.5 and 1.75 rather
        // than a double's nearest binary value.
        e.averageCost = test_support::dec("1.2");
        e.unitCode = 1;
        e.className = "MEDICINES";
        e.categoryName = "ESSENTIAL";
        e.subClassName = "ORAL";
        e.medicareType = "N";
        e.discountValue = 5;
        e.expiryDate = QDate(2031, 1, 31);
        e.fixedPrice = test_support::dec("2.5");
        e.fixedCharge = 3;
        e.fixedEmp = test_support::dec("1.75");
        return e;
    }
protected:
    // Returns the single value of a query as a QVariant. The params fill the ? placeholders in
    // order.
    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    // Counts audit-log rows whose action text matches exactly.
    int auditRows(const QString& text) {
        return value("SELECT COUNT(*) FROM tbInvUserLog WHERE ActionText = ?", {text}).toInt();
    }
    // Counts audit-log rows whose text starts with start. Because '%' is appended for LIKE, any %
    // or _ inside start also acts as a wildcard.
    int auditRowsLike(const QString& start) {
        return value("SELECT COUNT(*) FROM tbInvUserLog WHERE ActionText LIKE ?", {start + "%"}).toInt();
    }

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

using test_support::activate;
using test_support::enter;
using test_support::keepPicture;

// Reads a cell's display text from the grid's model. An index outside the model gives an invalid
// QModelIndex, whose data converts to an empty string.
inline QString cell(const QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

}  // namespace product_test
