#include "ProductFixture.h"

#include "database/ledger/MovementPosting.h"
#include "platform/db/HeldRecord.h"
#include "platform/ui/MessageBox.h"
#include "product_master/LocationItems.h"
#include "product_master/ProductSave.h"
#include "product_master/frmBuildProductDept.h"
#include "shell/picklists/DataCombo.h"
#include "support/LedgerCheck.h"
#include "support/SameRow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace product_master;
using test_support::enter;

namespace {

// One clerk keeps a product window open while another workstation posts or saves the same item.
class MeanwhileSavesTest : public product_test::ProductFixture {
protected:
    void prepare() override {
        ProductFixture::prepare();
        db().execute("UPDATE tbInvent SET OnHand = 0");  // no stock before, as the ledger has none
        other_ = database().openAnother();
    }
    void TearDown() override {
        other_.reset();
        ProductFixture::TearDown();
    }
    // Another workstation posts a receipt of `quantity` into the ADS stock of the item at the
    // location.
    void postADSReceipt(double quantity, const QString& itemID = "10001", const QString& locationID = "19") {
        test_support::addReceivingHeader(*other_, {.recordNumber = 1, .locationID = locationID});
        test_support::addReceivingLine(*other_,
                                       {.recordNumber = 1, .itemID = itemID, .quantity = quantity, .isADS = 1});
        db::Transaction transaction(*other_);
        database::ledger::MovementPosting posting(*other_, QDateTime::currentDateTime(), QStringLiteral("ADMIN"));
        posting.lock({{itemID, locationID}});
        posting.post({.locationID = locationID, .itemID = itemID, .summaryCode = "PU",
                      .quantity = inv::Decimal(qint64(quantity)), .netCost = inv::Decimal(1), .refNum = "RR-1",
                      .targetLocationID = "1", .rRecordNumber = 1, .stock = database::ledger::StockKind::ADSStock});
        transaction.commit();
    }
    QVariant item(const char* column) {
        return value(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = '10001'").arg(column));
    }
    QVariant at(const char* location, const char* column, const char* code = "10001") {
        return value(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = ? AND ItemID = ?").arg(column),
                     {location, code});
    }
    std::unique_ptr<db::Connection> other_;  // the other workstation
};

// The per-location window writes back no ADS stock it read: a receipt posted meanwhile stays.
TEST_P(MeanwhileSavesTest, LocationWindowKeepsTheADSStockPostedMeanwhile) {
    db().execute("UPDATE tbInvent SET isADSStock = 1, ADSStock = 5 WHERE ItemID = '10001' AND LocationID = '19'");
    db::HeldRecord held = heldLocationItem(db(), "10001", "19");
    const LocationItemRecord read{.locationID = "19", .itemID = "10001", .markupIn = 60, .markupOut = 25,
                                  .sellingPriceIn = 160, .sellingPriceOut = 125, .minStockLevel = 100,
                                  .isADSStock = true};
    postADSReceipt(10);
    LocationItemRecord edited = read;
    edited.glCode = "5101";
    saveLocationItem(db(), held, edited, "Save");
    EXPECT_EQ(at("19", "ADSStock").toDouble(), 15);
    EXPECT_EQ(at("19", "GLCode").toString(), "5101");
    test_support::expectLedgerMatchesBalances(db());
}

// A clerk adds an item at the convenience store that another workstation added there meanwhile
// and posted an ADS receipt into: the save is refused naming it, nothing is written, the other's
// row stays as it was stored, and the window keeps the typing.
TEST_P(MeanwhileSavesTest, LocationWindowRefusesAnItemAddedAtTheLocationMeanwhile) {
    frmBuildProductDept window;
    window.setActiveConnection(&session::SQLConnection());
    test_support::activate(&window);
    window.cboLocation->setText("CONVENIENCE STORE");
    QApplication::processEvents();
    window.cmdOptions[0]->click();
    enter(window.txtCode, "10002", window.txtGLCode);
    ASSERT_EQ(window.txtProductName->text(), "AMOXICILLIN 500MG CAPSULE") << "the code check finds nothing yet";
    enter(window.txtGLCode, "5101", window.txtMinimumStockLevel);
    enter(window.txtMinimumStockLevel, "40", window.txtGLCode);
    EXPECT_TRUE(window.txtAdsStock->isReadOnly()) << "the ADS stock is the postings' own";

    test_support::addInvent(*other_, {.locationID = "20", .itemID = "10002", .markupIn = 50, .markupOut = 20,
                                      .sellingPriceIn = 12.75, .sellingPriceOut = 10.2, .minStockLevel = 99,
                                      .glCode = "THEIRS", .isADSStock = 1});
    postADSReceipt(7, "10002", "20");
    const QString row = "SELECT * FROM tbInvent WHERE ItemID = '10002' AND LocationID = '20'";
    const db::Recordset theirs = db().open(row);
    ASSERT_EQ(theirs.decimal("ADSStock"), inv::Decimal(7));

    ui::MessageScript messages;
    window.cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Item 10002 at location 20 was added on another workstation meanwhile: take it again."});
    EXPECT_EQ(window.tabBuildFile->currentIndex(), 1) << "the record page stays";
    EXPECT_EQ(window.txtGLCode->text(), "5101");
    EXPECT_EQ(window.txtMinimumStockLevel->text(), "40");
    test_support::expectSameRow(db().open(row), theirs);
    test_support::expectLedgerMatchesBalances(db());
}

// The product window writes no list cost or average cost it read: a figure saved or posted
// meanwhile stays, in the product file and, with "update the locations", at every location
// (the prices worked out from the stored figures); one the user changed too refuses the save,
// naming it, and nothing is written.
TEST_P(MeanwhileSavesTest, ProductWindowKeepsTheFiguresChangedMeanwhile) {
    enum class Edit { Description, MarkupOut, ListCost };
    const struct {
        const char* what;
        Edit edit;
        SaveRoad road;
        bool refused;
    } cases[] = {
        {"description only", Edit::Description, SaveRoad::Plain, false},
        {"mark-up out, update the locations", Edit::MarkupOut, SaveRoad::UpdateLocations, false},
        {"the list cost changed on both", Edit::ListCost, SaveRoad::Plain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE tbInvMaster SET ListCost = 100, AverageCost = 1.2, MarkupOut = 25, ItemDesc = 'BIOGESIC' "
                     "WHERE ItemID = '10001'");
        db().execute("UPDATE tbInvent SET AverageCost = 1.2, SellingPriceOut = 125 WHERE ItemID = '10001'");
        db::HeldRecord held = heldProduct(db(), "10001");
        // Another workstation saves list cost 80; a receipt moves the average cost to 2.2.
        other_->execute("UPDATE tbInvMaster SET ListCost = 80, AverageCost = 2.2 WHERE ItemID = '10001'");
        other_->execute("UPDATE tbInvent SET AverageCost = 2.2 WHERE ItemID = '10001'");
        ProductEntry e = paracetamol();
        switch (c.edit) {
        case Edit::Description:
            e.itemDesc = "BIOGESIC FORTE";
            break;
        case Edit::MarkupOut:
            e.markupOut = 30;
            break;
        case Edit::ListCost:
            e.listCost = 90;
            e.itemDesc = "BIOGESIC FORTE";
            break;
        }
        if (c.refused) {
            try {
                saveProduct(db(), held, e, {100, 60, 25, 100, 0}, c.road);
                ADD_FAILURE() << "saved";
            } catch (const db::RecordChanged& refused) {
                EXPECT_EQ(refused.description(),
                          "Item 10001: List Cost was changed meanwhile to 80 (yours: 90): take it again.");
            }
            EXPECT_EQ(item("ItemDesc").toString(), "BIOGESIC") << "nothing written";
        } else {
            saveProduct(db(), held, e, {100, 60, 25, 100, 0}, c.road);
            EXPECT_EQ(item("ItemDesc").toString(), c.edit == Edit::Description ? "BIOGESIC FORTE" : "BIOGESIC");
        }
        EXPECT_EQ(item("ListCost").toDouble(), 80);
        EXPECT_EQ(item("AverageCost").toDouble(), 2.2);
        for (const char* location : {"19", "20"})
            EXPECT_EQ(at(location, "AverageCost").toDouble(), 2.2) << location;
        if (c.road == SaveRoad::UpdateLocations) {
            EXPECT_EQ(item("MarkupOut").toDouble(), 30);
            EXPECT_EQ(at("20", "SellingPriceOut").toDouble(), 104) << "80 x 1.3 / 100 packs, with VAT 12 %: "
                                                                       "from the stored list cost";
        }
    }
    test_support::expectLedgerMatchesBalances(db());
}

// The refusal shows the value another workstation stored as it is, on one line: its line break
// and its right-to-left override written out, as every other message writes them.
TEST_P(MeanwhileSavesTest, TheRefusalWritesOutWhatAStoredValueHolds) {
    db::HeldRecord held = heldProduct(db(), "10001");
    other_->execute("UPDATE tbInvMaster SET ItemDesc = ? WHERE ItemID = '10001'",
                    {QStringLiteral("EVIL\nLINE\u202Edesrever")});
    ProductEntry e = paracetamol();
    e.itemDesc = "BIOGESIC FORTE";
    try {
        saveProduct(db(), held, e, {100, 60, 25, 100, 0}, SaveRoad::Plain);
        ADD_FAILURE() << "saved";
    } catch (const db::RecordChanged& refused) {
        EXPECT_EQ(refused.description(), "Item 10001: Item Desc was changed meanwhile to EVIL\\x0aLINE\\u202edesrever "
                                         "(yours: BIOGESIC FORTE): take it again.");
    }
}

// "Update the locations" carries the master's in-patient figures only for a user who may set
// them (isMasterIPM, isLocationIPM and isLocationIPP); without those rights a change of the
// mark-up out leaves each location's own in-patient mark-up and price.
TEST_P(MeanwhileSavesTest, UpdatingTheLocationsLeavesTheInPatientFiguresWithoutTheirRights) {
    const struct {
        bool rights;
        double markupIn, priceIn;  // at location 20 after the save
    } cases[] = {{false, 70, 170}, {true, 60, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        db().execute("UPDATE tbInvUserSettings SET isMasterIPM = ?, isLocationIPM = ?, isLocationIPP = ?",
                     {int(c.rights), int(c.rights), int(c.rights)});
        db().execute("UPDATE tbInvent SET Markup_In = 70, SellingPriceIn = 170 WHERE ItemID = '10001' AND "
                     "LocationID = '20'");
        db::HeldRecord held = heldProduct(db(), "10001");
        ProductEntry e = paracetamol();
        e.markupOut = 30;
        saveProduct(db(), held, e, {100, 60, 25, 100, 0}, SaveRoad::UpdateLocations);
        EXPECT_EQ(at("20", "Markup_In").toDouble(), c.markupIn);
        EXPECT_EQ(at("20", "SellingPriceIn").toDouble(), c.priceIn);
        EXPECT_EQ(at("20", "Markup_Out").toDouble(), 30);
    }
    test_support::expectLedgerMatchesBalances(db());
}

// An item without a row at the reference location has its prices worked out from the figures as
// saved, never left at 0, before "update the locations" carries them.
TEST_P(MeanwhileSavesTest, AnItemWithoutAReferenceRowGetsPricesWorkedOut) {
    db().execute("DELETE FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'");
    test_support::addInvent(db(), {.locationID = "30", .itemID = "10001", .markupIn = 60, .markupOut = 25,
                                   .sellingPriceIn = 160, .sellingPriceOut = 125, .averageCost = 1.2});
    const SellingPrices proposed = currentSellingPrices(db(), "10001");
    EXPECT_FALSE(proposed.stored);
    db::HeldRecord held = heldProduct(db(), "10001");
    ProductEntry e = paracetamol();
    e.markupIn = 90;
    saveProduct(db(), held, e, {100, 60, 25, 100, 0}, SaveRoad::UpdateLocations);
    for (const char* location : {"20", "30"}) {
        SCOPED_TRACE(location);
        EXPECT_EQ(at(location, "Markup_In").toDouble(), 90);
        EXPECT_EQ(at(location, "SellingPriceIn").toDouble(), 190) << "list cost 100 at mark-up 90";
        EXPECT_EQ(at(location, "SellingPriceOut").toDouble(), 125) << "list cost 100 at mark-up 25";
    }
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(MeanwhileSavesTest);

}  // namespace
