#include "ProductFixture.h"

#include "database/ledger/MovementPosting.h"
#include "platform/db/HeldRecord.h"
#include "product_master/LocationItems.h"
#include "support/LedgerCheck.h"

using namespace product_master;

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
    // Another workstation posts a receipt of `quantity` into the ADS stock of 10001 at 19.
    void postADSReceipt(double quantity) {
        test_support::addReceivingHeader(*other_, {.recordNumber = 1});
        test_support::addReceivingLine(*other_, {.recordNumber = 1, .quantity = quantity, .isADS = 1});
        db::Transaction transaction(*other_);
        database::ledger::MovementPosting posting(*other_, QDateTime::currentDateTime(), QStringLiteral("ADMIN"));
        posting.lock({{"10001", "19"}});
        posting.post({.locationID = "19", .itemID = "10001", .summaryCode = "PU",
                      .quantity = inv::Decimal(qint64(quantity)), .netCost = inv::Decimal(1), .refNum = "RR-1",
                      .targetLocationID = "1", .rRecordNumber = 1, .stock = database::ledger::StockKind::ADSStock});
        transaction.commit();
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
                                  .isADSStock = true, .adsStock = 5};
    postADSReceipt(10);
    LocationItemRecord edited = read;
    edited.glCode = "5101";
    saveLocationItem(db(), held, edited, "Save");
    EXPECT_EQ(at("19", "ADSStock").toDouble(), 15);
    EXPECT_EQ(at("19", "GLCode").toString(), "5101");
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(MeanwhileSavesTest);

}  // namespace
