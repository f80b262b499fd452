#include "database/sample/SampleHospital.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;

namespace {

class SampleHospitalTest : public DatabaseTest {
protected:
    int count(const QString& sql, const db::Params& params = {}) {
        return db().scalar(sql, params).toInt();
    }
};

TEST_P(SampleHospitalTest, LoadsAPlausibleHospital) {
    test_support::addUser(db(), {.employeeCode = "E9001", .rights = {"isPU"}});
    database::loadSampleHospital(db());

    EXPECT_EQ(count("SELECT COUNT(*) FROM tbHospitalInfo"), 1);
    EXPECT_EQ(db().scalar("SELECT VAT FROM tbHospitalInfo").toDouble(), 12.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvLocation WHERE LocationID = ?", {"19"}), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvLocation"), 5);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvMaster"), 90);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvSupplier"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvClassification WHERE Starter = 1"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?", {"19"}), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status IS NULL"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 1);
    // Every item at a location has its opening count, and its on hand is the last balance of
    // its stock card.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'AD'"),
              count("SELECT COUNT(*) FROM tbInvent"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent a WHERE a.OnHand <> ("
                    "SELECT s.Balance FROM tbInvStockCard s WHERE s.LocationID = a.LocationID "
                    "AND s.ItemID = a.ItemID ORDER BY s.TransDate DESC, s.StockCardID DESC "
                    "LIMIT 1)"),
              0);
    test_support::expectLedgerMatchesBalances(db());
    // Users already on file may work in every location.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?", {"E9001"}),
              count("SELECT COUNT(*) FROM tbInvLocation"));
}

TEST_P(SampleHospitalTest, FillsOnlyTheEmptyPartsOfAnExistingSiteRow) {
    test_support::addSite(db(), {.company = "", .vat = 10});
    database::loadSampleHospital(db());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbHospitalInfo"), 1);
    EXPECT_FALSE(db().scalar("SELECT Company FROM tbHospitalInfo").toString().isEmpty());
    EXPECT_EQ(db().scalar("SELECT VAT FROM tbHospitalInfo").toDouble(), 10.0);
}

TEST_P(SampleHospitalTest, RefusesADatabaseThatHoldsData) {
    test_support::addLocation(db());
    EXPECT_THROW(database::loadSampleHospital(db()), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvMaster"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvLocation"), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(SampleHospitalTest);

class SampleWithoutSchemaTest : public DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

TEST_P(SampleWithoutSchemaTest, RefusesADatabaseWithoutSchema) {
    EXPECT_THROW(database::loadSampleHospital(db()), inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(SampleWithoutSchemaTest);

}  // namespace
