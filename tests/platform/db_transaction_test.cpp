#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Statement.h"
#include "support/CaughtMessages.h"
#include "support/TestDatabase.h"

#include <functional>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class TransactionTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript("CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Qty INTEGER);");
    }
    void insert(const char* code) { db().execute("INSERT INTO tbSample (Code) VALUES (?)", {code}); }
    QStringList codes() {
        db::Recordset rs = db().open("SELECT Code FROM tbSample ORDER BY Code");
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text("Code");
        return out;
    }
};

// A caller that catches a failed step and goes on must not be told that the save succeeded:
// PostgreSQL rolls the whole transaction back at COMMIT, SQLite would keep the half that worked.
TEST_P(TransactionTest, AFailureCaughtInsideATransactionDoomsIt) {
    struct Case {
        const char* name;
        std::function<void()> failingStep;
        inv::ErrorKind kind;
    };
    const std::vector<Case> cases{
        {"duplicate key", [&] { insert("A"); }, inv::ErrorKind::DuplicateKey},
        {"missing table", [&] { db().execute("UPDATE tbMissing SET Qty = ?", {1}); },
         inv::ErrorKind::Statement},
        {"nested unit left unfinished",
         [&] {
             db::Transaction nested(db());
             insert("N");
             throw inv::Error(QStringLiteral("validation failed"));
         },
         inv::ErrorKind::General},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Transaction transaction(db());
            insert("A");
            EXPECT_THROW(c.failingStep(), inv::Error);
            // Later statements are refused, with the first failure's kind.
            try {
                insert("B");
                ADD_FAILURE() << "a statement ran in a doomed transaction";
            } catch (const inv::Error& e) {
                EXPECT_EQ(e.kind(), c.kind) << e.what();
            }
            EXPECT_THROW(transaction.commit(), inv::Error);
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(codes(), QStringList());
    }
    // The connection is healthy again afterwards.
    insert("C");
    EXPECT_EQ(codes(), QStringList{"C"});
}

TEST_P(TransactionTest, ASavepointUndoesOnlyItsOwnStep) {
    EXPECT_THROW(db::Savepoint outside(db()), inv::Error);  // needs a transaction
    {
        db::Transaction transaction(db());
        insert("A");
        {
            db::Savepoint step(db());
            insert("S1");
            EXPECT_THROW(insert("A"), inv::Error);
        }  // left without release: the step is undone, the transaction goes on
        {
            db::Savepoint step(db());
            insert("S2");
            {
                db::Savepoint inner(db());
                insert("I1");
                EXPECT_THROW(insert("S2"), inv::Error);
                inner.rollback();
            }
            insert("S3");
            step.release();
        }
        {
            // The caller caught the failure and went on: release() refuses and undoes the step.
            db::Savepoint step(db());
            insert("X1");
            EXPECT_THROW(insert("X1"), inv::Error);
            EXPECT_THROW(step.release(), inv::Error);
        }
        insert("B");
        transaction.commit();
    }
    EXPECT_EQ(codes(), (QStringList{"A", "B", "S2", "S3"}));
}

TEST_P(TransactionTest, ACommitWithAStepStillOpenKeepsNothing) {
    db::Transaction transaction(db());
    insert("A");
    db::Savepoint step(db());
    insert("B");
    EXPECT_THROW(transaction.commit(), inv::Error);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(codes(), QStringList());
}

// A unit of work that fails (and is then run again, as a retry after a conflict does) frees its
// prepared statements after the rollback, without a word from the driver; a statement prepared
// before a failed step goes on working once the step is undone.
TEST_P(TransactionTest, AFailedUnitFreesItsStatementsQuietly) {
    test_support::CaughtMessages messages;
    insert("A");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        db::Transaction transaction(db());
        db::Statement add(db(), "INSERT INTO tbSample (Code, Qty) VALUES (?, ?)");
        add.execute({"B", attempt});
        EXPECT_THROW(add.execute({"A", attempt}), inv::Error);
        EXPECT_THROW(db().execute("UPDATE tbSample SET Qty = ? WHERE Code = ?", {1, "A"}), inv::Error);
    }
    {
        db::Transaction transaction(db());
        db::Statement add(db(), "INSERT INTO tbSample (Code, Qty) VALUES (?, ?)");
        {
            db::Savepoint step(db());
            EXPECT_THROW(db().execute("INSERT INTO tbSample (Code, Qty) VALUES (?, ?)", {"A", 1}), inv::Error);
        }
        add.execute({"C", 3});
        transaction.commit();
    }
    EXPECT_EQ(codes(), (QStringList{"A", "C"}));
    EXPECT_EQ(test_support::CaughtMessages::lines().join('\n').toStdString(), "");
}

INVENTORY_INSTANTIATE_BACKENDS(TransactionTest);

}  // namespace
