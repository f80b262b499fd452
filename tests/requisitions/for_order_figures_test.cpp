#include "ForOrderFixture.h"

#include "database/procedures/PeriodText.h"
#include "platform/db/Recordset.h"
#include "shell/pricing/OrderArithmetic.h"

#include <QHash>
#include <QStringList>

namespace {

using namespace requisitions_test;

class ForOrderFiguresTest : public ForOrderFixture {
protected:
    db::Recordset itemFigures(const QString& item, const QVariant& start, const QVariant& end) {
        return db().call("sp_Inv_Item_ForOrder", {item, "19", start, end});
    }
    // The rows of a list by item code.
    static QHash<QString, int> rowsByItem(const db::Recordset& list, const QString& column) {
        QHash<QString, int> rows;
        for (int row = 0; row < list.recordCount(); ++row)
            rows.insert(list.valueAt(row, list.fieldIndex(column)).toString(), row);
        return rows;
    }
};

// The detail's figures, the order window's For Order list and the For Order arithmetic that the
// windows run on those figures agree, item by item, up to the floor and up to the ceiling.
TEST_P(ForOrderFiguresTest, EveryListGivesTheSameFigures) {
    for (const int mode : {1, 2}) {
        setMode(mode);
        db::Recordset orderList = db().call("sp_Inv_ForOrderList", {"19", "", kStart, kEnd});
        const QHash<QString, int> orderRows = rowsByItem(orderList, "Code");
        for (const ExpectedFigures& e : kExpected) {
            SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(e.item).arg(mode).toStdString());
            const double quantity = mode == 1 ? e.toFloor : e.toCeiling;
            const db::Recordset f = itemFigures(e.item, "08/15/2023", "02/15/2024");
            ASSERT_EQ(f.recordCount(), 1);
            EXPECT_EQ(f.number("AMC"), e.amc);
            EXPECT_EQ(f.number("BOH"), e.onHand);
            EXPECT_EQ(f.number("IT"), e.inTransit);
            EXPECT_EQ(f.number(e.manualFloor ? "ManualFloor" : "Floor"), e.floor);
            EXPECT_EQ(f.number("Floor"), e.floor);
            EXPECT_EQ(f.flag("IsFloor"), e.manualFloor);
            EXPECT_EQ(f.number(e.manualCeiling ? "ManualCeiling" : "Ceiling"), e.ceiling);
            EXPECT_EQ(f.flag("IsCeiling"), e.manualCeiling);
            EXPECT_EQ(f.number("Packing"), e.packing);
            EXPECT_EQ(f.number("ForOrder"), quantity);
            // What a window computes from these columns.
            const double computed = shell::ComputeForOrder(
                f.number("AMC"), f.number("BOH"), f.number("IT"), f.number("SSL"), f.number("LT"),
                f.number("SSLMonths"), mode, f.flag("IsFloor"), f.flag("IsCeiling"), f.number("ManualFloor"),
                f.number("ManualCeiling"));
            EXPECT_EQ(computed, quantity);
            EXPECT_EQ(shell::CountPacks(computed, qint16(e.packing)), mode == 1 ? e.packsToFloor : e.packsToCeiling);

            ASSERT_TRUE(orderRows.contains(e.item));
            orderList.moveTo(orderRows.value(e.item));
            EXPECT_EQ(orderList.number("Avg. Cons."), e.amc);
            EXPECT_EQ(orderList.number("OnHand"), e.onHand);
            EXPECT_EQ(orderList.number("For Order"), quantity);
        }
    }
    // Without site settings nothing is to be ordered.
    db().execute("DELETE FROM tbHospitalInfo");
    EXPECT_EQ(itemFigures("10001", "08/15/2023", "02/15/2024").number("ForOrder"), 0);
}

// The chart's list over today's default period: the same figures as the detail and the order
// window's list for that period; every column a value; the items of a GL code together under
// their generic, then the others by name; the last requisition of an item.
TEST_P(ForOrderFiguresTest, ChartListGroupsTheItemsWithTheSameFigures) {
    setMode(2);
    // A GL code of the item's own at the location takes the item into that group.
    db().execute("UPDATE tbInvent SET GLCode = ' 1002' WHERE ItemID = '10004'");
    db::Recordset chart = db().call("sp_Inv_ListForOrder_By_GLCode", {"19"});
    QStringList order;
    for (chart.moveFirst(); !chart.eof(); chart.moveNext())
        order << chart.text("GLCode") + "/" + chart.text("Description") + "/" + chart.text("ItemID") + "/" +
                     chart.text("WithGLCode");
    EXPECT_EQ(order, QStringList({"1001/AMOXICILLIN/10001/1", "1001/AMOXICILLIN/10002/1", "1002/ZINC/10004/1",
                                  "1002/ZINC/10003/1", "//10005/0"}));

    const database::ForOrderPeriod period = todaysPeriod();
    const QString start = database::periodText(QDateTime(period.start, QTime(0, 0))).toString();
    const QString end = database::periodText(QDateTime(period.end, QTime(0, 0))).toString();
    db::Recordset orderList = db().call("sp_Inv_ForOrderList", {"19", "", start, end});
    const QHash<QString, int> orderRows = rowsByItem(orderList, "Code");
    for (chart.moveFirst(); !chart.eof(); chart.moveNext()) {
        SCOPED_TRACE(chart.text("ItemID").toStdString());
        for (int column = 0; column < chart.fieldCount(); ++column)
            EXPECT_FALSE(chart.value(column).isNull()) << column;
        EXPECT_EQ(chart.text("StartDate"), start);
        EXPECT_EQ(chart.text("EndDate"), end);
        const db::Recordset f = itemFigures(chart.text("ItemID"), start, end);
        for (const char* column : {"AMC", "BOH", "IT", "SSL", "LT", "SSLMonths", "ManualFloor", "ManualCeiling",
                                   "Packing", "IsFloor", "IsCeiling", "ForOrder"})
            EXPECT_EQ(chart.number(column), f.number(column)) << column;
        orderList.moveTo(orderRows.value(chart.text("ItemID")));
        EXPECT_EQ(chart.number("ForOrder"), orderList.number("For Order"));
        EXPECT_EQ(db().call("sp_Inv_AMC", {chart.text("ItemID"), "19", "WD"}).number("AMC"), chart.number("AMC"));
    }
    chart.moveFirst();
    EXPECT_GT(chart.number("AMC"), 0);
    EXPECT_EQ(chart.text("PR Date"), "03/01/2024");
    EXPECT_EQ(chart.text("PR #"), "RIV-0002");
    EXPECT_EQ(chart.number("PR Qty"), 60);
    chart.moveNext();
    EXPECT_EQ(chart.text("PR Date"), "");
    EXPECT_EQ(chart.number("PR Qty"), 0);

    db::Recordset second = db().call("sp_Inv_ListForOrder_By_GLCodePerSupplier", {"19", "2"});
    ASSERT_EQ(second.recordCount(), 1);
    EXPECT_EQ(second.text("ItemID"), "10003");
    EXPECT_EQ(db().call("sp_Inv_ListForOrder_By_GLCodePerSupplier", {"19", ""}).recordCount(), 5);
    EXPECT_TRUE(db().call("sp_Inv_ListForOrder_By_GLCode", {"99"}).isEmpty());
}

// The recompute stores each item's AMC of the default period at the location, and nowhere else;
// a GL code of the location's own stays.
TEST_P(ForOrderFiguresTest, RecomputeStoresTheAmcOfTheLocation) {
    test_support::addInvent(db(), {.locationID = "22", .itemID = "10001"});
    db().execute("UPDATE tbInvent SET GLCode = '1002' WHERE ItemID = '10004'");
    db().call("sp_InvRecomputeGLCode", {"19"});
    db::Recordset chart = db().call("sp_Inv_ListForOrder_By_GLCode", {"19"});
    for (chart.moveFirst(); !chart.eof(); chart.moveNext()) {
        const db::Recordset stored = db().open("SELECT AveConsumption, GLCode FROM tbInvent WHERE LocationID = '19' "
                                               "AND ItemID = ?", {chart.text("ItemID")});
        EXPECT_EQ(stored.number("AveConsumption"), chart.number("AMC")) << chart.text("ItemID").toStdString();
        EXPECT_EQ(stored.text("GLCode"), chart.text("ItemID") == "10004" ? "1002" : "");
    }
    EXPECT_TRUE(db().open("SELECT AveConsumption FROM tbInvent WHERE LocationID = '22'").isNull("AveConsumption"));
}

// A detail without a period takes the default one; an unknown item or location has no figures; a
// period that ends before it starts is refused.
TEST_P(ForOrderFiguresTest, DetailPeriodAndMissingItems) {
    const database::ForOrderPeriod period = todaysPeriod();
    EXPECT_EQ(itemFigures("10001", QVariant(), "").number("AMC"),
              itemFigures("10001", period.start, period.end).number("AMC"));
    EXPECT_TRUE(itemFigures("99999", kStart, kEnd).isEmpty());
    EXPECT_TRUE(db().call("sp_Inv_Item_ForOrder", {"10001", "22", kStart, kEnd}).isEmpty());
    EXPECT_TRUE(db().call("sp_Inv_AMC", {"10001", "22", "WD"}).isEmpty());
    EXPECT_THROW(itemFigures("10001", kEnd, kStart), inv::Error);
}

// The detail's chart: a month without withdrawals shows 0 and the total is the sum of the months;
// the profile and the last delivery of an item.
TEST_P(ForOrderFiguresTest, ConsumptionMonthsAndItemInformation) {
    const db::Recordset months =
        db().call("sp_Inv_ConsumptionPerMonth_Two", {"10001", "19", "WD", "08/15/2023", "02/15/2024"});
    QStringList bars;
    double sum = 0;
    for (int row = 0; row < months.recordCount(); ++row) {
        bars << months.valueAt(row, months.fieldIndex("Month")).toString() + "=" +
                    QString::number(months.valueAt(row, months.fieldIndex("Consumption")).toDouble());
        sum += months.valueAt(row, months.fieldIndex("Consumption")).toDouble();
    }
    EXPECT_EQ(bars, QStringList({"Aug 2023=100", "Sep 2023=0", "Oct 2023=80", "Nov 2023=0", "Dec 2023=0",
                                 "Jan 2024=0", "Feb 2024=0"}));
    EXPECT_EQ(db().call("Fn_Inventory_Item_Consumption", {"10001", "19", "08/15/2023", "02/15/2024"}).number("Qty"),
              sum);

    const db::Recordset info = db().call("sp_Inv_ForOrder_Item_Info", {"10001"});
    EXPECT_EQ(info.text("Item Name"), "AMOXICILLIN 500MG CAP");
    EXPECT_EQ(info.text("Generic"), "AMOXICILLIN");
    EXPECT_EQ(info.text("GLCode"), "1001");
    EXPECT_TRUE(db().call("sp_Inv_ForOrder_Item_Info", {"99999"}).isEmpty());

    const db::Recordset delivered = db().call("sp_Inv_GLCode_Info", {"10001", 2});
    ASSERT_EQ(delivered.recordCount(), 1);
    EXPECT_EQ(delivered.number("DQty"), 500);
    EXPECT_EQ(delivered.date("DDate"), todaysPeriod().start.addMonths(1));
    EXPECT_EQ(delivered.text("UOM_ID"), "1");
    EXPECT_EQ(delivered.number("ListCost"), 2.5);
    const db::Recordset never = db().call("sp_Inv_GLCode_Info", {"10004", 2});
    EXPECT_EQ(never.number("DQty"), 0);
    EXPECT_TRUE(never.isNull("DDate"));
    EXPECT_TRUE(db().call("sp_Inv_GLCode_Info", {"", 2}).isEmpty());
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderFiguresTest);

}  // namespace
