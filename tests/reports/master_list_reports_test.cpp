/*
 * Tests that the master inventory lists, item master files, free goods and transfer slip reports
 * print the same figures that a direct query of the sample hospital's tables gives, once for each
 * database backend. Each test fills the report's work tables, either through a shell builder or a
 * stored procedure, and prints the report with its parameters through printed(). It then compares
 * the text against Totals lines made by the totals helper. The helper groups a location's active
 * items by a column expression and adds a "*" grand total, and relies on db() and month_ from
 * SampleReportTest.
 */
#include "database/procedures/ReportWorkTables.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "reports/ReportPeriod.h"
#include "reports/SampleReportTest.h"
#include "reports/master_lists/MasterInventoryList.h"
#include "shell/WorkTableBuilders.h"

#include <QLocale>
#include <QTemporaryDir>
#include <cmath>

using reports::ReportPeriod;

namespace {

// Uses the English locale with fixed two decimals and the locale's grouping, so 1234.5 prints as
// "1,234.50", matching the reports' number format.
QString figure(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

// Totals as a report adds them up, from the rows a direct query gives.
struct Totals {
    // Count of active items added to this group.
    int items = 0;
    // Month's quantity out from the stock card, with PC and CC rows counted negative.
    double out = 0;
    double onHand = 0;
    // Stock value: the sum of OnHand times the location's AverageCost.
    double cost = 0;
    // "N items ..." followed by the three sums as printed; cost is left out when null.
    QString line(const QString& text, bool withCost = true) const {
        // The first arg fills %1 with the count, then the multi-argument arg fills %2 to %4; with
        // 3 items, text "items in X", out 12 and on hand 40 this gives "3 items in X 12.00 40.00".
        QString printed = QStringLiteral("%1 %2 %3 %4").arg(items).arg(text, figure(out), figure(onHand));
        if (withCost)
            printed += ' ' + figure(std::round(cost * 100) / 100);
        return printed;
    }
};

// The master inventory lists and the item master files printed from the sample hospital, each
// checked against a direct query of the tables.
class MasterListReportsTest : public reports_test::SampleReportTest {
protected:

    // Active items of the location (per grouping value when group is a column expression).
    std::map<QString, Totals> totals(const QString& location, const QString& group = QStringLiteral("''")) {
        // The grouping expression becomes the first column; the default "''" puts every row under
        // an empty key. The left joins keep items with no master, supplier or classification row.
        // Rows with a null ItemStatus count as active. Stock card rows are taken from month_.start
        // inclusive to month_.end exclusive.
        const db::Recordset rows = db().open(
            QStringLiteral("SELECT %1, I.OnHand, I.AverageCost, O.QuantityOut FROM tbInvent I "
                           "LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                           "LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
                           "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
                           "LEFT JOIN (SELECT ItemID, SUM(CASE WHEN SummaryCode IN ('PC', 'CC') THEN -Quantity "
                           "ELSE Quantity END) AS QuantityOut FROM tbInvStockCard WHERE LocationID = ? "
                           "AND TransDate >= ? AND TransDate < ? AND SummaryCode IN ('PH', 'CS', 'WD', 'PC', 'CC') "
                           "GROUP BY ItemID) O ON O.ItemID = I.ItemID "
                           "WHERE I.LocationID = ? AND COALESCE(I.ItemStatus, 0) = 0")
                .arg(group),
            {location, month_.start, month_.end, location});
        std::map<QString, Totals> sums;
        for (int row = 0; row < rows.recordCount(); ++row) {
            // Each row is added twice, under its group key and under "*", so "*" always holds the
            // whole location's totals.
            for (const QString& key : {rows.valueAt(row, 0).toString(), QStringLiteral("*")}) {
                Totals& t = sums[key];
                ++t.items;
                t.onHand += rows.valueAt(row, 1).toDouble();
                t.cost += rows.valueAt(row, 1).toDouble() * rows.valueAt(row, 2).toDouble();
                // An item with no stock card rows in the month has a null QuantityOut, which adds
                // 0.
                t.out += rows.valueAt(row, 3).toDouble();
            }
        }
        return sums;
    }

};

// The plain list: every active item of the pharmacy warehouse under its item classification,
// the month's figures and the posted mark of the month as the window works it out.
TEST_P(MasterListReportsTest, MasterListPrintsTheLocationsFigures) {
    // The work table must be built for location 19 and the month before printing, or the report
    // has nothing to show.
    shell::BuildMasterInventoryList(db(), "19", month_.start, month_.end);
    const QString mark = reports::postedMark(db(), "19", month_);
    // In the sample data the current month is unposted and the month before is posted, so both
    // branches of postedMark are exercised.
    EXPECT_EQ(mark, "");
    EXPECT_EQ(reports::postedMark(db(), "19", ReportPeriod::month(month_.start.addMonths(-1))), "POSTED");
    const QString text = printed("rptMasterInvList.rpt", {month_.text(), "PHARMACY WAREHOUSE", "POSTED"});
    const auto sums = totals("19", "COALESCE(C.ItemClassificationName, '(NO CLASSIFICATION)')");
    // Requires some quantity out so the out figure is checked against a nonzero sum.
    ASSERT_GT(sums.at("*").out, 0);
    EXPECT_TRUE(text.contains(sums.at("*").line("items at PHARMACY WAREHOUSE"))) << text.toStdString();
    for (const auto& [classification, t] : sums)
        if (classification != "*")
            EXPECT_TRUE(text.contains(t.line("items in " + classification))) << classification.toStdString();
    for (const char* shown : {"SAN LORENZO GENERAL HOSPITAL", "MASTER INVENTORY LIST", "Location: PHARMACY WAREHOUSE",
                              "POSTED"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_TRUE(text.contains("Period: " + month_.text()));
}

// The filtered list: only the items with stock, or only those below zero.
TEST_P(MasterListReportsTest, FilteredListKeepsTheChosenItems) {
    // Two items are made negative and one zero, so each filter both keeps and drops rows.
    db().execute("UPDATE tbInvent SET OnHand = -3 WHERE LocationID = '19' AND ItemID IN ('10001', '10004')");
    db().execute("UPDATE tbInvent SET OnHand = 0 WHERE LocationID = '19' AND ItemID = '10002'");
    shell::BuildMasterInventoryList(db(), "19", month_.start, month_.end);
    const struct {
        int excludeZero;
        int negativeOnly;
        const char* condition;
        const char* filter;
    } cases[] = {{1, 0, "I.OnHand <> 0", "Items with stock on hand only"},
                 {0, 1, "I.OnHand < 0", "Items below zero only"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Parameters are the location ID, the period bounds, the exclude-zero and negative-only
        // flags, the company, the period text, the location name and the posted mark.
        const QString text = printed("rptMasterInvList_Filtered.rpt",
                                     {"19", month_.start, month_.end, c.excludeZero, c.negativeOnly,
                                      "SAN LORENZO GENERAL HOSPITAL", month_.text(), "PHARMACY WAREHOUSE", ""});
        // The CASE splits rows into "kept" and "left" by the case's condition; at("kept") throws
        // if no row passes it.
        const Totals kept = totals("19", QStringLiteral("CASE WHEN %1 THEN 'kept' ELSE 'left' END").arg(c.condition))
                                .at("kept");
        EXPECT_TRUE(text.contains(kept.line("items at PHARMACY WAREHOUSE"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.filter));
    }
}

// By supplier: each supplier's items under it, with their sums.
TEST_P(MasterListReportsTest, SupplierListGroupsBySupplier) {
    shell::BuildMasterInventoryList(db(), "19", month_.start, month_.end);
    const QString text = printed("rptMasterInvList_Supplier.rpt", {month_.text(), "PHARMACY WAREHOUSE", ""});
    const auto sums = totals("19", "COALESCE(S.SupplierName, '(NO SUPPLIER)')");
    // Since "*" is one key, more than two keys means at least two supplier groups are checked.
    EXPECT_GT(sums.size(), 2u);
    for (const auto& [supplier, t] : sums)
        EXPECT_TRUE(text.contains(t.line(supplier == "*" ? QStringLiteral("items at PHARMACY WAREHOUSE")
                                                         : "items of " + supplier)))
            << supplier.toStdString() << "\n" << text.toStdString();
}

// By formulary: the classifications of the generics, the generics under them.
TEST_P(MasterListReportsTest, FormularyListGroupsByClassificationAndGeneric) {
    // The formulary list is filled by the stored procedure rather than a shell builder.
    database::sp_Inv_MasterInventoryListFormulary(db(), month_.start, month_.end, "19");
    const QString text = printed("rptMasterInvList_Formulary.rpt", {month_.text(), "PHARMACY WAREHOUSE"});
    // A generic's classification comes from its type-2 node, whose first key character names the
    // classification. MAX picks one if several match, and generics with none fall under "(NOT IN
    // THE FORMULARY)".
    const auto sums = totals("19", "COALESCE((SELECT MAX(F.ClassificationName) FROM tbForNodes N "
                                   "JOIN tbforClassification F ON F.Node_Key = SUBSTR(N.Node_Key, 1, 1) "
                                   "WHERE N.Node_ID = M.GenericID AND N.Node_Type = 2), '(NOT IN THE FORMULARY)')");
    // Requires at least three formulary groups besides "*".
    EXPECT_GT(sums.size(), 3u);
    for (const auto& [classification, t] : sums)
        EXPECT_TRUE(text.contains(t.line(classification == "*" ? QStringLiteral("items at PHARMACY WAREHOUSE")
                                                               : "items in " + classification)))
            << classification.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("AMOXICILLIN"));
}

// Several locations: each with its items and sums.
TEST_P(MasterListReportsTest, ConsolidatedListShowsEachLocation) {
    shell::BuildMasterInventoryConsolidated(db(), {"19", "20"}, month_.start, month_.end);
    const QString text =
        printed("rptMasterInvConsolidated.rpt", {month_.text(), "PHARMACY WAREHOUSE , OUT-PATIENT PHARMACY"});
    for (const char* location : {"19", "20"}) {
        // With the default grouping only the "*" totals of each location are used.
        const Totals t = totals(location).at("*");
        const QString name = db().scalar("SELECT Location FROM tbInvLocation WHERE LocationID = ?", {location}).toString();
        // The consolidated line is compared without the cost figure.
        EXPECT_TRUE(text.contains(t.line("items at " + name, false))) << text.toStdString();
    }
    EXPECT_TRUE(text.contains("Locations: PHARMACY WAREHOUSE , OUT-PATIENT PHARMACY"));
}

// The item master files and the free goods of an order.
TEST_P(MasterListReportsTest, ItemMasterFilesAndFreeGoods) {
    const int items = db().scalar("SELECT COUNT(*) FROM tbInvMaster").toInt();
    // The master file report's footer must count every row of tbInvMaster.
    EXPECT_TRUE(printed("rptInventMaster.rpt", {}).contains(QStringLiteral("%1 items in the master file").arg(items)));

    // Unlike totals, this value uses the master's AverageCost and includes items of any status,
    // through an inner join.
    const db::Recordset value = db().open("SELECT COUNT(*), SUM(I.OnHand * M.AverageCost) FROM tbInvent I "
                                          "JOIN tbInvMaster M ON M.ItemID = I.ItemID WHERE I.LocationID = '19'");
    const QString byLocation = printed("rptInventMasterByLocation.rpt", {"19", "PHARMACY WAREHOUSE"});
    EXPECT_TRUE(byLocation.contains(QStringLiteral("%1 items at PHARMACY WAREHOUSE %2")
                                        .arg(value.valueAt(0, 0).toInt())
                                        .arg(figure(value.valueAt(0, 1).toDouble()))))
        << byLocation.toStdString();

    const db::Recordset free = db().open("SELECT COUNT(*), SUM(TotalCost) FROM tbInvPOFree WHERE PORecordNumber = 3");
    // Requires that order 3 has free goods, so the total line is not trivially empty.
    ASSERT_GT(free.valueAt(0, 0).toInt(), 0);
    const QString freeGoods = printed("POSubFree.rpt", {3});
    EXPECT_TRUE(freeGoods.contains(QStringLiteral("Total free goods (%1 items) %2")
                                       .arg(free.valueAt(0, 0).toInt())
                                       .arg(figure(free.valueAt(0, 1).toDouble()))))
        << freeGoods.toStdString();
}

// The small transfer slip: each withdrawal of the number to the location, its lines and totals.
TEST_P(MasterListReportsTest, SmallTransferSlipTotalsItsLines) {
    // Slips are grouped by number and target location and ordered by line count, so row 0 is the
    // slip with the most lines. Each line's cost is rounded to four places before it is summed.
    const db::Recordset slip = db().open(
        "SELECT H.TransNum, H.TargetLocationID, COUNT(*), SUM(ROUND(D.Quantity * D.UnitCost, 4)) "
        "FROM tbInvWithdrawHeader H JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.TransNum IS NOT NULL GROUP BY H.TransNum, H.TargetLocationID ORDER BY COUNT(*) DESC");
    ASSERT_GT(slip.recordCount(), 0);
    const QString number = slip.valueAt(0, 0).toString();
    const QString text = printed("rptMRISReport_Small.rpt", {slip.valueAt(0, 1), number});
    EXPECT_TRUE(text.contains("MRIS# " + number)) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL " + figure(slip.valueAt(0, 3).toDouble()))) << text.toStdString();
    const db::Recordset lines = db().open(
        "SELECT M.ItemName FROM tbInvWithdrawHeader H JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber "
        "JOIN tbInvMaster M ON M.ItemID = D.ItemID WHERE H.TransNum = ? AND H.TargetLocationID = ?",
        {number, slip.valueAt(0, 1)});
    // If an item were missing from tbInvMaster the join would drop it; the count must match the
    // slip's lines.
    ASSERT_EQ(lines.recordCount(), slip.valueAt(0, 2).toInt());
    for (int row = 0; row < lines.recordCount(); ++row)
        EXPECT_TRUE(text.contains(lines.valueAt(row, 0).toString())) << lines.valueAt(row, 0).toString().toStdString();
}

// Runs every test above once for each database backend.
INVENTORY_INSTANTIATE_BACKENDS(MasterListReportsTest);

}  // namespace
