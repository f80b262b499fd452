#include "ListFixture.h"

#include "database/procedures/ReportWorkTables.h"
#include "platform/core/Error.h"
#include "shell/WorkTableBuilders.h"

#include <thread>

using namespace reports_test;

namespace {

class WorkTableFillsTest : public test_support::DatabaseTest {
protected:
    void prepare() override { addListFixture(db()); }

    // The work table's rows as this connection sees them, by location and item.
    static db::Recordset rows(db::Connection& c, const QString& table, const QString& columns) {
        return c.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1, 2").arg(columns, table));
    }
    static QStringList column(const db::Recordset& r, int index) {
        QStringList values;
        for (int row = 0; row < r.recordCount(); ++row)
            values << r.valueAt(row, index).toString();
        return values;
    }
};

// The list of one location: every active item kept there with the month's quantity out (a null
// for an item that moved none), its on hand, average cost and stock value, and what the item
// master, the formulary and the code tables say of it.
TEST_P(WorkTableFillsTest, MasterListOfOneLocationMatchesTheStockCard) {
    shell::BuildMasterInventoryList(db(), " 19 ", kStart, kEnd);
    const db::Recordset list =
        rows(db(), "tbInvRptMasterInvList",
             "LocationID, ItemID, ItemName, GenericName, ClassificationName, ItemClassificationName, SupplierName, "
             "UnitOfMeasure, QuantityOut, OnHand, AverageCost, TotalCost");
    ASSERT_EQ(column(list, 1), QStringList({"10001", "10002", "10003", "10004", "10005"}));
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString id = list.valueAt(row, 1).toString();
        SCOPED_TRACE(id.toStdString());
        const Item& item = *std::find_if(items().begin(), items().end(), [&](const Item& i) { return id == i.id; });
        const Stock& held = *std::find_if(stock().begin(), stock().end(),
                                          [&](const Stock& s) { return id == s.item && QLatin1String(s.location) == "19"; });
        EXPECT_EQ(list.valueAt(row, 0).toString(), "19");
        EXPECT_EQ(list.valueAt(row, 2).toString(), item.name);
        EXPECT_EQ(list.valueAt(row, 3).toString(), item.generic);
        EXPECT_EQ(list.valueAt(row, 4).toString(), item.formularyClass);
        EXPECT_EQ(list.valueAt(row, 5).toString(), QLatin1String(item.classification) == "A" ? "MEDICINES" : "MEDICAL SUPPLIES");
        EXPECT_EQ(list.valueAt(row, 6).toString(), QLatin1String(item.supplier) == "1" ? "UNITED DRUG" : "METRO MEDICAL");
        EXPECT_EQ(list.valueAt(row, 7).toString(), "BOX");
        const std::optional<double> out = quantityOut("19", id);
        EXPECT_EQ(list.valueAt(row, 8).isNull(), !out.has_value());
        EXPECT_DOUBLE_EQ(list.valueAt(row, 8).toDouble(), out.value_or(0));
        EXPECT_DOUBLE_EQ(list.valueAt(row, 9).toDouble(), held.onHand);
        EXPECT_DOUBLE_EQ(list.valueAt(row, 10).toDouble(), held.averageCost);
        EXPECT_DOUBLE_EQ(list.valueAt(row, 11).toDouble(), std::round(held.onHand * held.averageCost * 1e5) / 1e5);
    }
    // Sales, withdrawals and credit memos of the month only, boundaries included as the month
    // has them.
    EXPECT_DOUBLE_EQ(*quantityOut("19", "10001"), 3 + 2 + 10 - 1 - 0.5 + 1);

    // The formulary list's rows are the same.
    database::sp_Inv_MasterInventoryListFormulary(db(), kStart, kEnd, "19");
    EXPECT_EQ(column(rows(db(), "tbInvRptMasterInvList", "ItemID, ClassificationName"), 1),
              QStringList({"ANALGESICS", "ANTI-INFECTIVES", "FLUIDS AND ELECTROLYTES", "ANTI-INFECTIVES", ""}));
}

// The special areas together: the active locations marked as such, their figures added up per
// item; the inactive theatre's sales do not count.
TEST_P(WorkTableFillsTest, SpecialAreasAddUpTheirItems) {
    database::sp_Inv_ConsolidateSpecialAreas(db(), kStart, kEnd);
    const db::Recordset list = rows(db(), "tbInvRptMasterInvList", "ItemID, LocationID, QuantityOut, OnHand, TotalCost");
    ASSERT_EQ(column(list, 0), QStringList({"10001", "10005"}));
    EXPECT_TRUE(list.valueAt(0, 1).isNull());
    EXPECT_DOUBLE_EQ(list.valueAt(0, 2).toDouble(), *quantityOut("21", "10001") + *quantityOut("24", "10001"));
    EXPECT_DOUBLE_EQ(list.valueAt(0, 3).toDouble(), 4 + 1);
    EXPECT_DOUBLE_EQ(list.valueAt(0, 4).toDouble(), 5 * 1.25);
    EXPECT_TRUE(list.valueAt(1, 2).isNull());
    EXPECT_DOUBLE_EQ(list.valueAt(1, 3).toDouble(), 2);
}

// Several locations at once: one row per active item and location, quantity out null where the
// item moved none, on hand as held.
TEST_P(WorkTableFillsTest, ConsolidatedListHasEachLocationsItems) {
    shell::BuildMasterInventoryConsolidated(db(), {"19", "20"}, kStart, kEnd);
    const db::Recordset list = rows(db(), "tbInvRptMasterInvList", "LocationID, ItemID, QuantityOut, OnHand");
    QStringList expected;
    for (const Stock& s : stock())
        if ((QLatin1String(s.location) == "19" || QLatin1String(s.location) == "20") && s.itemStatus == 0)
            expected << QStringLiteral("%1/%2").arg(s.location, s.item);
    QStringList listed;
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString location = list.valueAt(row, 0).toString(), item = list.valueAt(row, 1).toString();
        listed << location + '/' + item;
        const std::optional<double> out = quantityOut(location, item);
        EXPECT_EQ(list.valueAt(row, 2).isNull(), !out.has_value()) << listed.last().toStdString();
        EXPECT_DOUBLE_EQ(list.valueAt(row, 2).toDouble(), out.value_or(0)) << listed.last().toStdString();
    }
    EXPECT_EQ(listed, expected);
    EXPECT_DOUBLE_EQ(list.valueAt(int(listed.indexOf("20/10001")), 3).toDouble(), 8);
}

// The issuance list files each withdrawal of the month under the location that received it.
TEST_P(WorkTableFillsTest, IssuanceListFilesWithdrawalsUnderTheirTarget) {
    shell::BuildIssuanceList(db(), "19", kStart, kEnd);
    const db::Recordset list = rows(db(), "tbInvRptIssuance", "LocationID, ItemID, Quantity, AverageCost, TransNum");
    EXPECT_EQ(column(list, 0), QStringList({"20", "20", "21"}));
    EXPECT_EQ(column(list, 1), QStringList({"10001", "10003", "10005"}));
    const double quantities[] = {10, 2.5, 6};
    for (int row = 0; row < 3; ++row) {
        EXPECT_DOUBLE_EQ(list.valueAt(row, 2).toDouble(), quantities[row]);
        EXPECT_DOUBLE_EQ(list.valueAt(row, 3).toDouble(), 1.25);
    }
    EXPECT_EQ(column(list, 4), QStringList({"19-WD", "19-WD", "19-WD"}));
}

// The formulary list of a location: the stock, the item's average cost to the cent and the two
// selling prices each in a column of its own; an inactive item is left out.
TEST_P(WorkTableFillsTest, FormularyListPlacesEachGeneric) {
    db().execute("UPDATE tbInvMaster SET AverageCost = 45.125, ListCost = NULL WHERE ItemID = '10003'");
    shell::BuildFormularyList(db(), "19");
    const db::Recordset list = rows(db(), "tbInvRptFormulary",
                                    "ItemID, ItemName, GenericName, ClassificationName, OnHand, AverageCost, "
                                    "PriceIn, PriceOut, ListCost, Packing");
    ASSERT_EQ(column(list, 0), QStringList({"10001", "10002", "10003", "10004", "10005"}));
    EXPECT_EQ(column(list, 3), QStringList({"ANALGESICS", "ANTI-INFECTIVES", "FLUIDS AND ELECTROLYTES",
                                            "ANTI-INFECTIVES", ""}));
    EXPECT_EQ(list.valueAt(4, 2).toString(), "");
    const Stock& ringer = stock()[2];
    const double figures[] = {ringer.onHand, 45.13, ringer.averageCost * 2, ringer.averageCost * 1.5, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(list.valueAt(2, 4 + i).toDouble(), figures[i]) << i;
    EXPECT_DOUBLE_EQ(list.valueAt(0, 8).toDouble(), 10);
}

// Two workstations filling the same list for different locations each read their own rows,
// whatever the other did in between; the shared table is never written.
TEST_P(WorkTableFillsTest, EachConnectionReadsItsOwnRun) {
    auto other = database().openAnother();
    const auto locations = [&](db::Connection& c) {
        return column(rows(c, "tbInvRptMasterInvList", "LocationID, ItemID"), 0);
    };
    shell::BuildMasterInventoryList(db(), "19", kStart, kEnd);
    shell::BuildMasterInventoryList(*other, "20", kStart, kEnd);
    EXPECT_EQ(locations(db()), QStringList(5, "19"));
    EXPECT_EQ(locations(*other), QStringList(2, "20"));
    auto third = database().openAnother();
    EXPECT_EQ(third->scalar("SELECT COUNT(*) FROM tbInvRptMasterInvList").toInt(), 0);

    // At the same time, many times over.
    std::atomic<int> wrong = 0;
    const auto workstation = [&](const QString& location, int expected) {
        try {
            auto c = database().openAnother();
            for (int i = 0; i < 10; ++i) {
                shell::BuildMasterInventoryList(*c, location, kStart, kEnd);
                if (locations(*c) != QStringList(expected, location))
                    ++wrong;
            }
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    };
    std::thread a(workstation, QStringLiteral("19"), 5), b(workstation, QStringLiteral("20"), 2);
    a.join();
    b.join();
    EXPECT_EQ(wrong, 0);
}

// A fill that fails throws and leaves the rows of the run before as they were.
TEST_P(WorkTableFillsTest, FailedFillChangesNothing) {
    shell::BuildMasterInventoryList(db(), "20", kStart, kEnd);
    auto other = database().openAnother();
    other->executeScript("DROP TABLE tbInvUnitOfMeasure");
    EXPECT_THROW(shell::BuildMasterInventoryList(db(), "19", kStart, kEnd), inv::Error);
    EXPECT_EQ(column(rows(db(), "tbInvRptMasterInvList", "LocationID, ItemID"), 0), QStringList(2, "20"));
    EXPECT_FALSE(db().inTransaction());
}

INVENTORY_INSTANTIATE_BACKENDS(WorkTableFillsTest);

}  // namespace
