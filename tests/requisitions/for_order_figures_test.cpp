#include "ForOrderFixture.h"

#include "database/procedures/PeriodText.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/db/Recordset.h"
#include "domain/ForOrder.h"

#include <QHash>
#include <QStringList>

namespace {

using namespace requisitions_test;

class ForOrderFiguresTest : public ForOrderFixture {
protected:
    std::optional<database::ForOrderItem> itemFigures(const QString& item, QDate start, QDate end) {
        return database::sp_Inv_Item_ForOrder(db(), item, "19", start, end);
    }
    // The rows of a list by item code.
    static QHash<QString, int> rowsByItem(const db::Recordset& list, const QString& column) {
        QHash<QString, int> rows;
        for (int row = 0; row < list.recordCount(); ++row)
            rows.insert(list.valueAt(row, list.fieldIndex(column)).toString(), row);
        return rows;
    }
};

// The detail's figures (and its packs) and the order window's For Order list agree, item by item,
// up to the floor and up to the ceiling.
TEST_P(ForOrderFiguresTest, EveryListGivesTheSameFigures) {
    for (const int mode : {1, 2}) {
        setMode(mode);
        db::Recordset orderList = database::sp_Inv_ForOrderList(db(), "19", "", kStart, kEnd);
        const QHash<QString, int> orderRows = rowsByItem(orderList, "Code");
        for (const ExpectedFigures& e : kExpected) {
            SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(e.item).arg(mode).toStdString());
            const double quantity = mode == 1 ? e.toFloor : e.toCeiling;
            const auto f = itemFigures(e.item, kStart, kEnd);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->amc.toDouble(), e.amc);
            EXPECT_EQ(f->inputs.onHand.toDouble(), e.onHand);
            EXPECT_EQ(f->inputs.inTransit.toDouble(), e.inTransit);
            EXPECT_EQ(f->figures.floor.toDouble(), e.floor);
            EXPECT_EQ(f->inputs.isFloor, e.manualFloor);
            EXPECT_EQ(f->figures.ceiling.toDouble(), e.ceiling);
            EXPECT_EQ(f->inputs.isCeiling, e.manualCeiling);
            EXPECT_EQ(f->packing, e.packing);
            EXPECT_EQ(f->figures.quantity.toDouble(), quantity);
            EXPECT_EQ(domain::forOrderPacks(f->figures.quantity, int(e.packing)).toDouble(),
                      mode == 1 ? e.packsToFloor : e.packsToCeiling);

            ASSERT_TRUE(orderRows.contains(e.item));
            orderList.moveTo(orderRows.value(e.item));
            EXPECT_EQ(orderList.number("Avg. Cons."), e.amc);
            EXPECT_EQ(orderList.number("OnHand"), e.onHand);
            EXPECT_EQ(orderList.number("For Order"), quantity);
        }
    }
    // Without site settings nothing is to be ordered.
    db().execute("DELETE FROM tbHospitalInfo");
    EXPECT_TRUE(itemFigures("10001", kStart, kEnd)->figures.quantity.isZero());
}

// The chart's list over today's default period: the same figures as the detail and the order
// window's list for that period; every column a value; the items of a GL code together under
// their generic, then the others by name; the last requisition of an item.
TEST_P(ForOrderFiguresTest, ChartListGroupsTheItemsWithTheSameFigures) {
    setMode(2);
    // A GL code of the item's own at the location takes the item into that group.
    db().execute("UPDATE tbInvent SET GLCode = ' 1002' WHERE ItemID = '10004'");
    db::Recordset chart = database::sp_Inv_ListForOrder_By_GLCode(db(), "19");
    QStringList order;
    for (chart.moveFirst(); !chart.eof(); chart.moveNext())
        order << chart.text("GLCode") + "/" + chart.text("Description") + "/" + chart.text("ItemID") + "/" +
                     chart.text("WithGLCode");
    EXPECT_EQ(order, QStringList({"1001/AMOXICILLIN/10001/1", "1001/AMOXICILLIN/10002/1", "1002/ZINC/10004/1",
                                  "1002/ZINC/10003/1", "//10005/0"}));

    const database::ForOrderPeriod period = todaysPeriod();
    const QString start = database::periodText(QDateTime(period.start, QTime(0, 0))).toString();
    const QString end = database::periodText(QDateTime(period.end, QTime(0, 0))).toString();
    db::Recordset orderList = database::sp_Inv_ForOrderList(db(), "19", "", period.start, period.end);
    const QHash<QString, int> orderRows = rowsByItem(orderList, "Code");
    for (chart.moveFirst(); !chart.eof(); chart.moveNext()) {
        SCOPED_TRACE(chart.text("ItemID").toStdString());
        for (int column = 0; column < chart.fieldCount(); ++column)
            EXPECT_FALSE(chart.value(column).isNull()) << column;
        EXPECT_EQ(chart.text("StartDate"), start);
        EXPECT_EQ(chart.text("EndDate"), end);
        const auto f = itemFigures(chart.text("ItemID"), period.start, period.end);
        ASSERT_TRUE(f);
        const domain::ForOrderInputs& in = f->inputs;
        EXPECT_EQ(chart.number("AMC"), f->amc.toDouble());
        EXPECT_EQ(chart.number("BOH"), in.onHand.toDouble());
        EXPECT_EQ(chart.number("IT"), in.inTransit.toDouble());
        EXPECT_EQ(chart.number("ForOrder"), f->figures.quantity.toDouble());
        orderList.moveTo(orderRows.value(chart.text("ItemID")));
        EXPECT_EQ(chart.number("ForOrder"), orderList.number("For Order"));
        EXPECT_EQ(database::sp_Inv_AMC(db(), chart.text("ItemID"), "19", "WD"), f->amc);
    }
    chart.moveFirst();
    EXPECT_GT(chart.number("AMC"), 0);
    EXPECT_EQ(chart.text("PR Date"), "03/01/2024");
    EXPECT_EQ(chart.text("PR #"), "RIV-0002");
    EXPECT_EQ(chart.number("PR Qty"), 60);
    chart.moveNext();
    EXPECT_EQ(chart.text("PR Date"), "");
    EXPECT_EQ(chart.number("PR Qty"), 0);

    db::Recordset second = database::sp_Inv_ListForOrder_By_GLCodePerSupplier(db(), "19", "2");
    ASSERT_EQ(second.recordCount(), 1);
    EXPECT_EQ(second.text("ItemID"), "10003");
    EXPECT_EQ(database::sp_Inv_ListForOrder_By_GLCodePerSupplier(db(), "19", "").recordCount(), 5);
    EXPECT_TRUE(database::sp_Inv_ListForOrder_By_GLCode(db(), "99").isEmpty());
}

// The recompute stores each item's AMC of the default period at the location, and nowhere else;
// a GL code of the location's own stays.
TEST_P(ForOrderFiguresTest, RecomputeStoresTheAmcOfTheLocation) {
    test_support::addInvent(db(), {.locationID = "22", .itemID = "10001"});
    db().execute("UPDATE tbInvent SET GLCode = '1002' WHERE ItemID = '10004'");
    database::sp_InvRecomputeGLCode(db(), "19");
    db::Recordset chart = database::sp_Inv_ListForOrder_By_GLCode(db(), "19");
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
    EXPECT_EQ(itemFigures("10001", QDate(), QDate())->amc, itemFigures("10001", period.start, period.end)->amc);
    EXPECT_FALSE(itemFigures("99999", kStart, kEnd));
    EXPECT_FALSE(database::sp_Inv_Item_ForOrder(db(), "10001", "22", kStart, kEnd));
    EXPECT_FALSE(database::sp_Inv_AMC(db(), "10001", "22", "WD"));
    EXPECT_THROW(itemFigures("10001", kEnd, kStart), inv::Error);
}

// The detail's chart: a month without withdrawals shows 0 and the total is the sum of the months;
// the profile and the last delivery of an item.
TEST_P(ForOrderFiguresTest, ConsumptionMonthsAndItemInformation) {
    QStringList bars;
    inv::Decimal sum;
    for (const database::MonthlyConsumption& month :
         database::sp_Inv_ConsumptionPerMonth_Two(db(), "10001", "19", "WD", kStart, kEnd)) {
        bars << month.month + "=" + month.consumption.toString();
        sum += month.consumption;
    }
    EXPECT_EQ(bars, QStringList({"Aug 2023=100", "Sep 2023=0", "Oct 2023=80", "Nov 2023=0", "Dec 2023=0",
                                 "Jan 2024=0", "Feb 2024=0"}));
    EXPECT_EQ(database::Fn_Inventory_Item_Consumption(db(), "10001", "19", kStart, kEnd), sum);
    EXPECT_FALSE(database::Fn_Inventory_Item_Consumption(db(), "10001", "19", QDate(), kEnd));

    const auto info = database::sp_Inv_ForOrder_Item_Info(db(), "10001");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->itemName, "AMOXICILLIN 500MG CAP");
    EXPECT_EQ(info->generic, "AMOXICILLIN");
    EXPECT_EQ(info->glCode, "1001");
    EXPECT_FALSE(database::sp_Inv_ForOrder_Item_Info(db(), "99999"));

    const auto delivered = database::sp_Inv_GLCode_Info(db(), "10001", 2);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->DQty.toDouble(), 500);
    EXPECT_EQ(delivered->DDate.date(), todaysPeriod().start.addMonths(1));
    EXPECT_EQ(delivered->UOM_ID, "1");
    EXPECT_EQ(delivered->ListCost.toDouble(), 2.5);
    const auto never = database::sp_Inv_GLCode_Info(db(), "10004", 2);
    ASSERT_TRUE(never);
    EXPECT_TRUE(never->DQty.isZero());
    EXPECT_FALSE(never->DDate.isValid());
    EXPECT_FALSE(database::sp_Inv_GLCode_Info(db(), "", 2));
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderFiguresTest);

}  // namespace
