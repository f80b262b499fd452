#include "database/procedures/ShellProcedures.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "support/Builders.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <thread>

using test_support::DatabaseTest;
using test_support::someDay;
using test_support::TestDatabase;

namespace {

class SchemaUpgradeTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }

    QStringList column(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = db().open(sql, params);
        QStringList values;
        for (int row = 0; row < rs.recordCount(); ++row)
            values << rs.valueAt(row, 0).toString();
        return values;
    }
};

// A database of the first version, with ledger, audit and document rows, keeps them through
// the upgrade; afterwards the database gives the keys and holds the rows to their keys.
TEST_P(SchemaUpgradeTest, RowsOfTheFirstVersionAreKeptAndTheNewKeysWork) {
    database::Schema::create(db(), 1);
    const QString card = QStringLiteral(
        "INSERT INTO tbInvStockCard (StockCardID, LocationID, ItemID, TransDate, Quantity, "
        "SummaryCode, Balance) VALUES (?, '19', 'A', ?, ?, ?, ?)");
    db().execute(card, {7, someDay(), 10, "PU", 10});
    db().execute(card, {3, someDay(7), 20, "AD", 20});
    db().execute("INSERT INTO tbInvUserLog (LogID, LogDate, EmployeeCode, ModuleName, ActionText) "
                 "VALUES (41, ?, 'ADMIN', 'Inventory', 'Login User : ADMIN')",
                 {someDay()});
    const QString line = QStringLiteral(
        "INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID, Quantity) VALUES (1, ?, ?, 1)");
    db().execute(line, {QVariant(), "X"});
    db().execute(line, {2, "Y"});
    db().execute(line, {1, "Z"});
    db().execute(QString(line).replace("(1, ?", "(2, ?"), {QVariant(), "W"});
    for (const char* item : {"P", "Q"})
        db().execute("INSERT INTO tbInvWithdrawDetails (RecordNumber, ItemID, Quantity) VALUES (5, ?, 1)",
                     {item});
    test_support::addReceivingHeader(db(), {.rrNumber = "PW-1", .status = "P"});

    EXPECT_EQ(database::Schema::upgrade(db()), 1);
    EXPECT_EQ(database::Schema::version(db()), database::Schema::currentVersion());

    EXPECT_EQ(column("SELECT StockCardID || ':' || SummaryCode FROM tbInvStockCard ORDER BY StockCardID"),
              QStringList({"3:AD", "7:PU"}));
    EXPECT_EQ(column("SELECT ActionText FROM tbInvUserLog WHERE LogID = 41"),
              QStringList({"Login User : ADMIN"}));
    EXPECT_EQ(column("SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = 1 ORDER BY LineNumber"),
              QStringList({"Z", "Y", "X"}));
    EXPECT_EQ(column("SELECT LineNumber FROM tbInvRRDetails WHERE RecordNumber = 2"), QStringList({"1"}));
    EXPECT_EQ(column("SELECT LineNumber FROM tbInvWithdrawDetails ORDER BY LineNumber"),
              QStringList({"1", "2"}));

    // Keys from the database go on from the highest one kept.
    test_support::addStockCard(db(), {.itemID = "A"});
    database::sp_Inv_SaveUserLog(db(), "ADMIN", "Inventory", "Open Master File");
    EXPECT_EQ(db().scalar("SELECT MAX(StockCardID) FROM tbInvStockCard").toInt(), 8);
    EXPECT_EQ(db().scalar("SELECT LogID FROM tbInvUserLog WHERE ActionText = ?", {"Open Master File"}).toInt(), 42);

    // What the keys and checks refuse.
    EXPECT_THROW(test_support::addStockCard(db(), {.summaryCode = "XX"}), inv::Error);
    EXPECT_THROW(db().execute(line, {1, "DOUBLE"}), inv::Error);
    EXPECT_THROW(db().execute(line, {QVariant(), "UNNUMBERED"}), inv::Error);
    EXPECT_THROW(test_support::addReceivingHeader(db(), {.recordNumber = 2, .rrNumber = "PW-1", .status = "P"}),
                 inv::Error);
    // The same number at another location, and correction entries that all keep "New", pass.
    test_support::addReceivingHeader(db(), {.recordNumber = 3, .rrNumber = "PW-1", .locationID = "22", .status = "P"});
    for (int record : {4, 5})
        test_support::addReceivingHeader(db(), {.recordNumber = record, .correctionEntry = 1, .status = "P"});
}

// The users of an older database become employees under their codes, with their names as they
// were kept (a name kept before it was split is the last name whole; the employee's names are
// shorter than the user's); an employee of a user's code, in any case, stays as it is.
TEST_P(SchemaUpgradeTest, UsersBecomeEmployees) {
    database::Schema::create(db(), 24);
    const QString longName = QString(60, QLatin1Char('L'));
    const struct {
        const char* code;
        QString name;
        QVariant last;
        QVariant first;
    } users[] = {
        {"NURSE1", "SANTOS, MARIA", "SANTOS", "MARIA"},
        {"OLDUSER", "JUAN DELA CRUZ", "JUAN DELA CRUZ", QVariant()},
        {"UNSPLIT", "REYES, ANA", QVariant(), QVariant()},
        {"LONG", longName + ", " + longName.left(30), longName, longName.left(30)},
        {"e1001", "GARCIA, PEDRO", "GARCIA", "PEDRO"},
    };
    for (const auto& user : users)
        db().execute("INSERT INTO Password.tbPasswordMain (EmployeeCode, EmployeeName, LastName, FirstName, "
                     "DepartmentID, FailedAttempts) VALUES (?, ?, ?, ?, '4', 0)",
                     {user.code, user.name, user.last, user.first});
    db().execute("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES ('E1001', 'GARCIA', 'PEDRITO')");

    database::Schema::upgrade(db());
    EXPECT_EQ(column("SELECT EmployeeID || '/' || LastName || '/' || COALESCE(FirstName, '-') FROM tbInvEmployee "
                     "ORDER BY EmployeeID"),
              QStringList({"E1001/GARCIA/PEDRITO", "LONG/" + longName.left(50) + "/" + longName.left(30),
                           "NURSE1/SANTOS/MARIA", "OLDUSER/JUAN DELA CRUZ/-", "UNSPLIT/REYES, ANA/-"}));
    EXPECT_EQ(database::sp_Inv_SearchEmployee(db(), "nurse1")->employeeName, "SANTOS, MARIA");
}

// Reports read an upgraded database as its report reader: the inventory tables, not the hashes of
// the passwords and the access code (PostgreSQL; SQLite limits reads by its authorizer alone).
TEST_P(SchemaUpgradeTest, ReportsReadAnUpgradedDatabaseAsItsReader) {
    database::Schema::create(db(), 23);
    database::Schema::upgrade(db());
    const bool postgres = GetParam() == db::Backend::PostgreSQL;
    auto read = [&](const QString& sql) {
        const db::ReadOnlyReads readOnly(db());
        return readOnly.open(sql, {}, {.rows = 10}).valueAt(0, 0).toString();
    };
    EXPECT_EQ(read("SELECT COUNT(*) FROM tbInvent"), "0");
    if (!postgres)
        return;
    EXPECT_EQ(read("SELECT current_user"), database().settings().database + "_report_reader");
    for (const char* secret : {"SELECT PasswordHash FROM Password.tbPasswordMain",
                               "SELECT AccessCodeHash FROM tbInvAccessCode"})
        EXPECT_THROW(read(secret), inv::Error) << secret;
    EXPECT_EQ(db().scalar("SELECT current_user").toString(), db().scalar("SELECT session_user").toString());
}

// Making the reader needs a superuser: the program's role is told so in plain words, and nothing
// is made.
TEST_P(SchemaUpgradeTest, TheReportReaderIsMadeByASuperuserOnly) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    database::Schema::create(db());
    test_support::dropReportReader(database().settings());
    try {
        db::ReadOnlyReads::install(db());
        ADD_FAILURE() << "made";
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains("only a PostgreSQL superuser may make it")) << e.what();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?",
                          {db::ReadOnlyReads::readerName(database().settings().database)})
                  .toInt(),
              0);
}

INVENTORY_INSTANTIATE_BACKENDS(SchemaUpgradeTest);

class LedgerKeysTest : public DatabaseTest {};

// Two workstations writing stock-card and audit rows at once get distinct keys.
TEST_P(LedgerKeysTest, TwoWorkstationsGetDistinctKeys) {
    constexpr int perWorkstation = 30;
    auto work = [&](const QString& user, std::atomic<int>* failures) {
        try {
            auto connection = database().openAnother();
            for (int i = 0; i < perWorkstation; ++i) {
                db::Transaction transaction(*connection);
                test_support::addStockCard(*connection, {.userID = user});
                database::sp_Inv_SaveUserLog(*connection, user, QStringLiteral("Inventory"), QStringLiteral("Click Post"));
                transaction.commit();
            }
        } catch (const inv::Error& e) {
            ++*failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::atomic<int> failures = 0;
    std::thread a(work, QStringLiteral("E1"), &failures), b(work, QStringLiteral("E2"), &failures);
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT StockCardID) FROM tbInvStockCard").toInt(), 2 * perWorkstation);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT LogID) FROM tbInvUserLog").toInt(), 2 * perWorkstation);
}

// A posting's new ledger and audit rows do not hold up another workstation's until it commits.
TEST_P(LedgerKeysTest, NewRowsDoNotWaitForAnotherWorkstationsCommit) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite serialises writers by its write lock";
    auto other = database().openAnother();
    other->executeScript("SET lock_timeout = '200ms'");
    db::Transaction mine(db());
    test_support::addStockCard(db());
    database::sp_Inv_SaveUserLog(db(), "E1", "Inventory", "Click Post");
    {
        db::Transaction theirs(*other);
        test_support::addStockCard(*other);
        database::sp_Inv_SaveUserLog(*other, "E2", "Inventory", "Click Post");
        theirs.commit();
    }
    mine.commit();
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT StockCardID) FROM tbInvStockCard").toInt(), 2);
}

INVENTORY_INSTANTIATE_BACKENDS(LedgerKeysTest);

}  // namespace
