#include "database/documents/DocumentHeader.h"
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
// the upgrade; afterwards the database gives the keys, holds the rows to their keys and has every
// index of the schema.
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

    const database::Schema::Upgraded upgraded = database::Schema::upgrade(db());
    EXPECT_EQ(upgraded.fromVersion, 1);
    EXPECT_EQ(database::Schema::version(db()), database::Schema::currentVersion());
    // The steps made every index of the schema as it defines it: none is missing, made twice or
    // found to differ.
    EXPECT_EQ((upgraded.indexes.lacking + upgraded.indexes.differing).join(QLatin1Char(' ')).toStdString(), "");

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

// The save stamps stored before stamps came from a sequence keep what they tell: a window that
// read a document before another save is refused, one that read it last saves, and the stamps
// given after the upgrade go on after the last one the old counter gave.
TEST_P(SchemaUpgradeTest, StoredSaveStampsKeepTheirMeaning) {
    database::Schema::create(db(), 28);
    test_support::addReceivingHeader(db(), {.recordNumber = 1});
    test_support::addReceivingHeader(db(), {.recordNumber = 2, .rrNumber = "PW-2"});
    db().execute("UPDATE tbInvRRHeader SET SaveStamp = 41, FirstSaveStamp = 40 WHERE RecordNumber = 1");
    db().execute("UPDATE tbInvSaveStamp SET LastStamp = 41");
    database::Schema::upgrade(db());

    db::Transaction transaction(db());
    const std::optional<database::SaveStamp> saved =
        database::stampSave(db(), "tbInvRRHeader", 1, {41, 40}, "Test", "Report 1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->latest, 42);
    EXPECT_EQ(saved->first, 40);
    EXPECT_EQ(database::stampNewDocument(db(), "tbInvRRHeader", 2).first, 43);
    EXPECT_THROW(database::stampSave(db(), "tbInvRRHeader", 1, {41, 40}, "Test", "Report 1"), inv::Error);
    transaction.commit();
}

// Conversion tags saved before tags named their line are each given a tagged line of their item
// in their document, the smallest tag the smallest line (then by list cost), so that no line has
// two tags and each tagged line converts once; a tag left over names no line, and no second tag
// can be given a line that has one.
TEST_P(SchemaUpgradeTest, EarlierConversionTagsAreGivenTheirLines) {
    database::Schema::create(db(), 29);
    const struct {
        int line;
        const char* item;
        double quantity;
        int tagged;
    } transferLines[] = {{1, "X", 5, 1}, {2, "X", 3, 1}, {3, "X", 2, 0}, {4, "Y", 1, 1}};
    for (const auto& l : transferLines)
        test_support::addWithdrawalLine(db(), {.recordNumber = 5, .lineNumber = l.line, .itemID = l.item,
                                               .quantity = l.quantity, .isTrans = l.tagged});
    for (const auto& [item, quantity] : {std::pair{"X", 3}, {"X", 5}, {"Y", 1}, {"Y", 1}, {"Z", 4}})
        db().execute("INSERT INTO tbinvWDItemTransfer (RecordNumber, SourceItem, QtyTransferred) VALUES (5, ?, ?)",
                     {item, quantity});
    const struct {
        int line;
        double quantity;
        double listCost;
    } receiptLines[] = {{1, 4, 6000}, {2, 4, 5000}, {3, 1, 5200}};
    for (const auto& l : receiptLines)
        test_support::addReceivingLine(db(), {.recordNumber = 7, .lineNumber = l.line, .itemID = "A",
                                              .quantity = l.quantity, .listCost = l.listCost, .isTrans = 1});
    for (const auto& [quantity, listCost] : {std::pair{4, 5000}, {1, 5200}, {4, 6000}})
        db().execute("INSERT INTO tbinvItemTransfer (RecordNumber, SourceItem, QtyTransferred, ListCostSource) "
                     "VALUES (7, 'A', ?, ?)",
                     {quantity, listCost});

    database::Schema::upgrade(db());
    EXPECT_EQ(column("SELECT SourceItem || ' ' || CAST(QtyTransferred AS INTEGER) || ' line ' || "
                     "COALESCE(CAST(LineNumber AS VARCHAR(10)), 'none') FROM tbinvWDItemTransfer "
                     "ORDER BY SourceItem, QtyTransferred, COALESCE(LineNumber, 0)"),
              QStringList({"X 3 line 2", "X 5 line 1", "Y 1 line none", "Y 1 line 4", "Z 4 line none"}));
    EXPECT_EQ(column("SELECT CAST(QtyTransferred AS INTEGER) || ' at ' || CAST(ListCostSource AS INTEGER) || "
                     "' line ' || LineNumber FROM tbinvItemTransfer ORDER BY LineNumber"),
              QStringList({"4 at 6000 line 1", "4 at 5000 line 2", "1 at 5200 line 3"}));
    EXPECT_THROW(test_support::addWithdrawalTag(db(), {.recordNumber = 5, .lineNumber = 2, .sourceItem = "X"}),
                 inv::Error);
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
