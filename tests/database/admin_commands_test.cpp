#include "database/ToolRun.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

#include <QDir>

using test_support::DatabaseTest;

namespace {

// The target as a user types it after the command.
QString targetText(const db::ConnectionSettings& settings) {
    if (settings.backend == db::Backend::SQLite)
        return settings.sqlitePath;
    return qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") + settings.database;
}

using tool_run::Outcome;
using tool_run::runTool;

class AdminCommandsTest : public DatabaseTest {
protected:
    bool holdsIndex(const QString& index) {
        return db().scalar(GetParam() == db::Backend::SQLite
                               ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"
                               : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = LOWER(?)",
                           {index})
                   .toInt() == 1;
    }
    // An order number is one number in any case: the second is refused. Leaves no order behind.
    void expectOrderNumbersOfAnyCaseRefused() {
        test_support::addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-A7"});
        EXPECT_THROW(test_support::addPOHeader(db(), {.recordNumber = 2, .poNumber = "po-a7"}), inv::Error);
        db().execute("DELETE FROM tbInvPOHeader");
    }
};

TEST_P(AdminCommandsTest, InitRefusesADatabaseThatHoldsTheSchema) {
    const Outcome outcome = runTool({"init", targetText(database().settings())});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.errors.find("already holds an inventory schema"), std::string::npos)
        << outcome.errors;
}

TEST_P(AdminCommandsTest, LoadSampleOnceThenRefuses) {
    const QString target = targetText(database().settings());
    EXPECT_EQ(runTool({"load-sample", target}).exitCode, 0);
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM tbInvMaster").toInt(), 0);
    const Outcome again = runTool({"load-sample", target});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_NE(again.errors.find("only into a new database"), std::string::npos) << again.errors;
}

// The read-only lists of purchase orders are filled and renamed by the tool; bad input is refused.
TEST_P(AdminCommandsTest, CodeListFillsProcurementModesAndCurrencies) {
    const QString target = targetText(database().settings());
    EXPECT_EQ(runTool({"--database", target, "code-list", "procurement", "5", "NEGOTIATED"}).exitCode, 0);
    EXPECT_EQ(runTool({"--database", target, "code-list", "procurement", "5", "NEGOTIATED PROCUREMENT"}).exitCode, 0);
    EXPECT_EQ(runTool({"--database", target, "code-list", "currency", "3", "YEN", "0.39"}).exitCode, 0);
    EXPECT_EQ(db().scalar("SELECT Procurement FROM tbInvProcurement WHERE ProcurementID = 5").toString(),
              "NEGOTIATED PROCUREMENT");
    EXPECT_EQ(db().scalar("SELECT ValueInPeso FROM tbInvCurrency WHERE CurrencyID = 3").toDouble(), 0.39);
    for (const QStringList& bad : {QStringList{"code-list", "currency", "4", "EURO"},
                                   QStringList{"code-list", "supplier", "1", "X"},
                                   QStringList{"code-list", "procurement", "0", "X"}})
        EXPECT_NE(runTool(QStringList{"--database", target} + bad).exitCode, 0) << bad.join(' ').toStdString();
}

// Generated stock follows the ledger's balance rule, counts included.
TEST_P(AdminCommandsTest, GenerateFillsABalancedStockCard) {
    const Outcome outcome =
        runTool({"--database", targetText(database().settings()), "generate", "40", "3", "3000"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard").toInt(), 3000);
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'AD'").toInt(), 0);
    test_support::expectLedgerMatchesBalances(db());
}

// generate loads only a database as init left it: one holding a supplier is refused, naming its
// table as the program names it, and nothing is loaded.
TEST_P(AdminCommandsTest, GenerateRefusesADatabaseHoldingASupplier) {
    db().execute("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, ?, ?)",
                 {"S1", "ACME TRADING", "A"});
    const Outcome outcome = runTool({"--database", targetText(database().settings()), "generate", "10", "2", "10"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.errors.find("tbInvSupplier (1 row)"), std::string::npos) << outcome.errors;
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvSupplier").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvMaster").toInt(), 0);
}

// Generated drugs are grouped as a formulary's are: brands sharing a generic, one GL code per
// generic (the For Order chart's folders); supplies have neither.
TEST_P(AdminCommandsTest, GeneratedBrandsShareAGenericAndItsGLCode) {
    const Outcome outcome = runTool({"--database", targetText(database().settings()), "generate", "200", "1", "0"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    const auto number = [&](const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); };
    const struct {
        const char* what;
        const char* sql;
        bool some;  // some rows, else none
    } cases[] = {
        {"items of a generic", "SELECT COUNT(*) FROM tbInvMaster WHERE GenericID IS NOT NULL", true},
        {"supplies", "SELECT COUNT(*) FROM tbInvMaster WHERE GenericID IS NULL AND GLCode IS NULL", true},
        {"generics of several brands",
         "SELECT COUNT(*) FROM (SELECT GenericID FROM tbInvMaster GROUP BY GenericID HAVING COUNT(*) > 1) g", true},
        {"items of a generic without a GL code, or a supply with one",
         "SELECT COUNT(*) FROM tbInvMaster WHERE (GenericID IS NULL) <> (COALESCE(GLCode, '') = '')", false},
        {"GL codes shared across generics",
         "SELECT COUNT(*) FROM (SELECT GLCode FROM tbInvMaster WHERE GLCode IS NOT NULL GROUP BY GLCode "
         "HAVING COUNT(DISTINCT GenericID) > 1) g", false},
        {"generics of more than one GL code",
         "SELECT COUNT(*) FROM (SELECT GenericID FROM tbInvMaster WHERE GenericID IS NOT NULL GROUP BY GenericID "
         "HAVING COUNT(DISTINCT GLCode) > 1) g", false},
        {"generics missing from the formulary or its tree",
         "SELECT COUNT(*) FROM tbInvMaster M WHERE M.GenericID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM tbforGeneric G "
         "INNER JOIN tbforClassification C ON C.ClassificationID = G.ClassificationID INNER JOIN tbForNodes N "
         "ON N.Node_ID = G.GenericID AND N.Node_Type = 2 WHERE G.GenericID = M.GenericID)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(c.sql) > 0, c.some) << c.what;
}

// Stock carried over into the database without stock-card rows gets its opening count from the
// tool, once; afterwards the stock card explains every balance.
TEST_P(AdminCommandsTest, OpeningCountsExplainStockCarriedOver) {
    test_support::addItem(db(), {.itemID = "A"});
    test_support::addInvent(db(), {.locationID = "19", .itemID = "A", .onHand = 12});
    test_support::addInvent(db(), {.locationID = "20", .itemID = "A", .onHand = 0});
    const QString target = targetText(database().settings());
    for (int run = 1; run <= 2; ++run) {
        const Outcome outcome = runTool({"opening-counts", target});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'AD' AND LocationID = '19' "
                          "AND Quantity = 12 AND Balance = 12").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard").toInt(), 1);
    test_support::expectLedgerMatchesBalances(db());
}

// A database of the current version without the indexes on inv_lower (a restore into a database
// that could not build them) gets each again from upgrade, which names them and is not "up to date"
// until it holds every one: then an order number is one number in any case again.
TEST_P(AdminCommandsTest, UpgradeMakesTheIndexesADatabaseLacks) {
    const QStringList lowerCaseIndexes = {"ixInvMasterNamePrefix",    "ixInvSupplierNamePrefix",
                                          "ixInvEmployeeLastPrefix",  "ixInvEmployeeFirstPrefix",
                                          "ixInvRivHeaderPurposePrefix", "uxInvPOHeaderPONumber"};
    for (const QString& index : lowerCaseIndexes) {
        ASSERT_TRUE(holdsIndex(index)) << index.toStdString();
        db().executeScript("DROP INDEX " + index);
    }
    const QString target = targetText(database().settings());
    const Outcome made = runTool({"--database", target, "upgrade"});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    EXPECT_EQ(made.output.find("up to date"), std::string::npos) << made.output;
    for (const QString& index : lowerCaseIndexes) {
        EXPECT_TRUE(holdsIndex(index)) << index.toStdString();
        EXPECT_NE(made.output.find(index.toStdString()), std::string::npos) << made.output;
    }
    expectOrderNumbersOfAnyCaseRefused();
    const Outcome again = runTool({"--database", target, "upgrade"});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(again.output.find("is up to date"), std::string::npos) << again.output;
}

// An index of the schema's name that another definition took the place of is no index of the
// schema: upgrade makes it again as the schema defines it and names it, and says "up to date" only
// afterwards. The schema's own definition, written with other spacing, case and quotes, is left.
TEST_P(AdminCommandsTest, UpgradeMakesAgainAnIndexOfTheSchemasNameWithAnotherDefinition) {
    const struct {
        const char* what;
        const char* index;
        const char* standIn;
        bool differs;
    } cases[] = {
        {"plain instead of unique", "uxInvPOHeaderPONumber",
         "CREATE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(PONumber))", true},
        {"unique on the number as typed", "uxInvPOHeaderPONumber",
         "CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (PONumber)", true},
        {"unique on another column", "uxInvPOHeaderPONumber",
         "CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(InvoiceNumber))", true},
        {"unique on another table", "uxInvPOHeaderPONumber",
         "CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvMaster (inv_lower(ItemName))", true},
        {"unique only under a condition", "uxInvPOHeaderPONumber",
         "CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(PONumber)) WHERE OrderStatus = 'P'",
         true},
        {"a condition other than the schema's", "uxInvRRHeaderPostedNumber",
         "CREATE UNIQUE INDEX uxInvRRHeaderPostedNumber ON tbInvRRHeader (LocationID, RRNumber) WHERE Status = 'P'",
         true},
        {"the schema's, written otherwise", "uxInvPOHeaderPONumber",
         "create  unique index \"uxinvpoheaderponumber\"\n  on \"tbinvpoheader\" ( INV_LOWER( \"ponumber\" ) )", false},
    };
    const QString target = targetText(database().settings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().executeScript(QStringLiteral("DROP INDEX ") + c.index);
        db().executeScript(c.standIn);
        const Outcome made = runTool({"--database", target, "upgrade"});
        ASSERT_EQ(made.exitCode, 0) << made.errors;
        EXPECT_EQ(made.output.find("up to date") == std::string::npos, c.differs) << made.output;
        EXPECT_EQ(made.output.find(c.index) != std::string::npos, c.differs) << made.output;
        const Outcome again = runTool({"--database", target, "upgrade"});
        EXPECT_NE(again.output.find("is up to date"), std::string::npos) << again.output << again.errors;
        expectOrderNumbersOfAnyCaseRefused();
    }
}

// An index that cannot be made as the schema defines it (unique over orders that are one number
// in any case, saved while the index was plain) refuses the upgrade, naming it and why, and
// nothing is changed: not the index, nor an index made before it. Once the numbers differ, the
// same upgrade works.
TEST_P(AdminCommandsTest, UpgradeThatCannotMakeAnIndexAsDefinedChangesNothing) {
    db().executeScript("DROP INDEX ixInvMasterNamePrefix");
    db().executeScript("DROP INDEX uxInvPOHeaderPONumber");
    db().executeScript("CREATE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(PONumber))");
    test_support::addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-A7"});
    test_support::addPOHeader(db(), {.recordNumber = 2, .poNumber = "po-a7"});
    const QString target = targetText(database().settings());
    const Outcome refused = runTool({"--database", target, "upgrade"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(refused.output.find("up to date"), std::string::npos) << refused.output;
    EXPECT_NE(refused.errors.find("uxInvPOHeaderPONumber"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("duplicates"), std::string::npos) << refused.errors;
    EXPECT_FALSE(holdsIndex("ixInvMasterNamePrefix"));
    EXPECT_TRUE(holdsIndex("uxInvPOHeaderPONumber"));
    test_support::addPOHeader(db(), {.recordNumber = 3, .poNumber = "Po-A7"});

    db().execute("UPDATE tbInvPOHeader SET PONumber = 'PO-A' || CAST(RecordNumber AS VARCHAR(5))");
    const Outcome made = runTool({"--database", target, "upgrade"});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    EXPECT_NE(made.output.find("ixInvMasterNamePrefix"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("uxInvPOHeaderPONumber"), std::string::npos) << made.output;
    db().execute("DELETE FROM tbInvPOHeader");
    expectOrderNumbersOfAnyCaseRefused();
}

INVENTORY_INSTANTIATE_BACKENDS(AdminCommandsTest);

class AdminNewDatabaseTest : public DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

TEST_P(AdminNewDatabaseTest, LoadSampleWantsTheSchemaFirst) {
    const QString target = targetText(database().settings());
    const Outcome bare = runTool({"load-sample", target});
    EXPECT_NE(bare.exitCode, 0);
    EXPECT_NE(bare.errors.find("holds no inventory schema"), std::string::npos) << bare.errors;
    EXPECT_EQ(runTool({"init", target}).exitCode, 0);
    EXPECT_EQ(runTool({"load-sample", target}).exitCode, 0);
}

INVENTORY_INSTANTIATE_BACKENDS(AdminNewDatabaseTest);

}  // namespace
