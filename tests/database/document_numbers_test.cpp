#include "database/numbering/DocumentNumbers.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

using database::WithdrawalNumbering;
using test_support::DatabaseTest;

namespace {

class DocumentNumbersTest : public DatabaseTest {
protected:
    void prepare() override {
        test_support::addLocation(db(), {.locationID = "19"});
        test_support::addLocation(db(), {.locationID = "22", .location = "MEDICAL WARD",
                                         .rrPrefix = "MW", .wdCounter = 56});
    }
    QVariant counter(const char* column, const char* location) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvLocation WHERE LocationID = ?")
                               .arg(QLatin1String(column)),
                           {location});
    }
};

// Receiving reports and returns share one record sequence, and nothing numbers outside a save.
TEST_P(DocumentNumbersTest, ReceivingAndReturnsShareOneRecordSequence) {
    EXPECT_THROW(database::newReceivingRecordNumber(db()), inv::Error);
    db::Transaction t(db());
    EXPECT_EQ(database::newReceivingRecordNumber(db()), 1);
    test_support::addReceivingHeader(db(), {.recordNumber = 1});
    test_support::addReceivingHeader(db(), {.recordNumber = 2, .summaryCode = "RS", .rrNumber = ""});
    EXPECT_EQ(database::newReceivingRecordNumber(db()), 3);
}

// The prefix, else the location code, then the location's own counter; a number the location
// already carries is passed over; an unknown location takes no number.
TEST_P(DocumentNumbersTest, ReceivingReportNumbersCountPerLocation) {
    test_support::addReceivingHeader(db(), {.recordNumber = 7, .rrNumber = "19-000002", .status = "P"});
    db::Transaction t(db());
    EXPECT_EQ(database::newReceivingReportNumber(db(), "19"), "19-000001");
    EXPECT_EQ(database::newReceivingReportNumber(db(), "22"), "MW-000001");
    EXPECT_EQ(database::newReceivingReportNumber(db(), "19"), "19-000003");
    EXPECT_EQ(counter("RRCounter", "19").toInt(), 3);
    EXPECT_THROW(database::newReceivingReportNumber(db(), "99"), inv::Error);
}

// The four combinations of the two site settings.
TEST_P(DocumentNumbersTest, WithdrawalNumbersFollowTheSiteSettings) {
    const struct {
        bool numberEntered;
        bool perLocation;
        const char* location;
        const char* expected;
        QVariant counterAfter;
    } cases[] = {
        {false, false, "19", "TYPED-1", QVariant()},
        {false, true, "19", "TYPED-1", 1},  // the counter advances all the same
        {true, false, "19", "19-1", QVariant()},  // the record number
        {true, true, "22", "22-57", 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        db().execute("UPDATE tbInvLocation SET WDCounter = NULL WHERE LocationID = '19'");
        db::Transaction t(db());
        const auto numbers = database::newWithdrawalNumbers(
            db(), c.location, WithdrawalNumbering{c.numberEntered, c.perLocation}, "TYPED-1");
        EXPECT_EQ(numbers.recordNumber, 1);
        EXPECT_EQ(numbers.documentNumber, c.expected);
        EXPECT_EQ(counter("WDCounter", c.location).toInt(), c.counterAfter.toInt());
        // rolled back: every case starts from the same table
    }
}

// Counters go past the 16-bit range; a location that is not on file takes no number at all.
TEST_P(DocumentNumbersTest, WithdrawalCounterBeyondSixteenBitsAndUnknownLocation) {
    db().execute("UPDATE tbInvLocation SET WDCounter = 32767 WHERE LocationID = '19'");
    db::Transaction t(db());
    const auto numbers = database::newWithdrawalNumbers(db(), "19", WithdrawalNumbering{true, true});
    EXPECT_EQ(numbers.documentNumber, "19-32768");
    EXPECT_THROW(database::newWithdrawalNumbers(db(), "99", WithdrawalNumbering{true, true}),
                 inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(DocumentNumbersTest);

}  // namespace
