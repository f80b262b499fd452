/*
 * Tests that db::nextNumber returns one more than the highest value in a column, or 1 when no row
 * matches its optional filter, and that db::nextCounter raises a key row's counter by one and
 * throws inv::Error for a missing key. Both run inside a db::Transaction, and nextNumber throws
 * without one. Two threads, each on its own connection, check that concurrent transactions never
 * receive the same number.
 */
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <thread>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class NumberingTest : public DatabaseTest {
protected:
    // Starting empty leaves prepare's script to make the only tables.
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbDoc (RecordNumber INTEGER NOT NULL, Workstation INTEGER NOT NULL);\n"
            "CREATE TABLE tbSite (LocationID VARCHAR(10) PRIMARY KEY, WDCounter INTEGER);");
    }
};

TEST_P(NumberingTest, HighestPlusOneAndCounters) {
    {
        db::Transaction t(db());
        EXPECT_EQ(db::nextNumber(db(), "tbDoc", "RecordNumber"), 1);
        db().execute("INSERT INTO tbDoc VALUES (?, ?)", {41, 0});
        EXPECT_EQ(db::nextNumber(db(), "tbDoc", "RecordNumber"), 42);
        // The only row has Workstation 0, so the filter matches nothing and numbering starts again
        // at 1.
        EXPECT_EQ(db::nextNumber(db(), "tbDoc", "RecordNumber", "Workstation = ?", {9}), 1);
        t.commit();
    }
    // The counter starts as NULL, yet the first call yields 1 and the next 2.
    db().execute("INSERT INTO tbSite VALUES (?, ?)", {"19", QVariant()});
    db::Transaction t(db());
    EXPECT_EQ(db::nextCounter(db(), "tbSite", "WDCounter", "LocationID", "19"), 1);
    EXPECT_EQ(db::nextCounter(db(), "tbSite", "WDCounter", "LocationID", "19"), 2);
    // No row has LocationID "20", so there is no counter to raise.
    EXPECT_THROW(db::nextCounter(db(), "tbSite", "WDCounter", "LocationID", "20"), inv::Error);
}

TEST_P(NumberingTest, RefusesToRunOutsideATransaction) {
    EXPECT_THROW(db::nextNumber(db(), "tbDoc", "RecordNumber"), inv::Error);
}

// Two workstations saving documents at the same moment never receive the same number.
TEST_P(NumberingTest, ConcurrentWorkstationsGetDistinctNumbers) {
    constexpr int perWorkstation = 40;
    // Each failure is counted in the shared atomic, since an exception cannot leave the thread
    // that threw it.
    auto work = [&](int workstation, std::atomic<int>* failures) {
        try {
            auto connection = database().openAnother();
            for (int i = 0; i < perWorkstation; ++i) {
                db::Transaction t(*connection);
                const qint64 number = db::nextNumber(*connection, "tbDoc", "RecordNumber");
                connection->execute("INSERT INTO tbDoc VALUES (?, ?)", {number, workstation});
                t.commit();
            }
        } catch (const inv::Error& e) {
            ++*failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::atomic<int> failures = 0;
    std::thread a(work, 1, &failures), b(work, 2, &failures);
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
    db::Recordset rs = db().open("SELECT RecordNumber FROM tbDoc ORDER BY RecordNumber");
    ASSERT_EQ(rs.recordCount(), 2 * perWorkstation);
    QSet<qint64> seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen.insert(rs.integer("RecordNumber"));
    EXPECT_EQ(seen.size(), 2 * perWorkstation);
    // Eighty distinct numbers with a maximum of 80, counted from 1, means exactly 1 to 80 were
    // given out, with no gaps.
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 2 * perWorkstation);
}

INVENTORY_INSTANTIATE_BACKENDS(NumberingTest);

}  // namespace
