#include "platform/db/Connection.h"
#include "platform/db/PrivateTable.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

// A statement with values stays prepared for the next run of its text: what it does must stay
// what the same text, prepared anew, would do.
class KeptStatementTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    }
    void insert(const QString& code) { db().execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {code, 1}); }
};

// A private copy made after a statement ran hides the shared table from that statement too: the
// rows go to the copy, where the same text prepared anew would put them.
TEST_P(KeptStatementTest, APrivateCopyMadeSinceHidesTheSharedTable) {
    insert("SHARED");
    db::makePrivateCopy(db(), "tbSample");
    insert("OWN");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Qty = ?", {1}).toInt(), 1);
    const auto other = database().openAnother();
    EXPECT_EQ(other->scalar("SELECT MAX(Code) FROM tbSample WHERE Qty = ?", {1}).toString(), "SHARED");
}

// Another workstation adding a column changes what a kept query gives: it gives the new columns,
// as a new one would, instead of failing.
TEST_P(KeptStatementTest, AQueryKeptGivesTheColumnsAnotherConnectionAdded) {
    insert("A");
    const QString query = "SELECT * FROM tbSample WHERE Code = ?";
    EXPECT_EQ(db().open(query, {"A"}).fieldCount(), 2);
    database().openAnother()->executeScript("ALTER TABLE tbSample ADD COLUMN Extra INTEGER;");
    EXPECT_EQ(db().open(query, {"A"}).fieldCount(), 3);
}

// A query run for its effect, its rows unread, leaves nothing running that would hold up a
// change of the table it read.
TEST_P(KeptStatementTest, AQueryWhoseRowsWereNotReadHoldsNothingUp) {
    for (const QString code : {"A", "B", "C"})
        insert(code);
    const QString query = "SELECT Code FROM tbSample WHERE Qty = ?";
    db().execute(query, {1});
    {
        db::Transaction transaction(db());
        db().execute(query, {1});
        db().execute("UPDATE tbSample SET Qty = ? WHERE Code = ?", {2, "A"});
        transaction.commit();
    }
    EXPECT_NO_THROW(db().executeScript("DROP TABLE tbSample;"));
}

INVENTORY_INSTANTIATE_BACKENDS(KeptStatementTest);

// Run again, a statement is sent with its values alone: it is prepared once on the server, and
// planned for the values of each run, as a new statement is.
TEST(KeptStatements, PostgreSQLPreparesAStatementRunAgainOnce) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase database(db::Backend::PostgreSQL, TestDatabase::Content::Empty);
    db::Connection& connection = database.connection();
    connection.executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    for (int run = 1; run <= 7; ++run)
        connection.execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {QString::number(run), run});
    const db::Recordset prepared = connection.open(
        "SELECT custom_plans, generic_plans FROM pg_prepared_statements WHERE statement LIKE '%INTO tbSample%'");
    ASSERT_EQ(prepared.recordCount(), 1);
    EXPECT_EQ(prepared.integer("custom_plans"), 7);
    EXPECT_EQ(prepared.integer("generic_plans"), 0);
}

}  // namespace
