#include "ForOrderFixture.h"

#include "database/procedures/StockListProcedures.h"
#include "platform/db/Recordset.h"
#include "purchase_orders/ForOrderList.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLinesModel.h"
#include "requisitions/ForOrderDetail.h"
#include "requisitions/for_order_chart/ForOrderChart.h"

#include <QHash>
#include <optional>

namespace {

using namespace requisitions_test;

// The fixture's items and three more whose need is a fraction of a unit, over today's default
// period:
// - 10006: 4 withdrawn in six months (an AMC of 4/6), nothing on hand or on order;
// - 10007: 35 withdrawn, 5 on an open order;
// - 10008: 52 withdrawn, a lead time of a month and a half.
class ForOrderOneFigureTest : public ForOrderFixture {
protected:
    void prepare() override {
        ForOrderFixture::prepare();
        using namespace test_support;
        const struct {
            const char* code;
            double downTime;
            double withdrawn;
        } items[] = {{"10006", 1, 4}, {"10007", 1, 35}, {"10008", 1.5, 52}};
        for (const auto& item : items) {
            addItem(db(), {.itemID = item.code, .itemName = QStringLiteral("FRACTION %1").arg(item.code),
                           .itemDesc = "", .supplierID = "1", .downTime = item.downTime, .listCost = 2.5,
                           .packing = 10});
            addInvent(db(), {.itemID = item.code, .onHand = 0});
            addStockCard(db(), {.itemID = item.code, .transDate = at(todaysPeriod().start.addMonths(2)),
                                .quantity = item.withdrawn, .summaryCode = "WD"});
        }
        addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 3, .poNumber = "PO-OPEN", .itemID = "10007", .quantity = 5});
    }
};

// For each item, up to the floor and up to the ceiling, the detail, the chart's list, the order
// window's For Order list (its line and the cell it shows) and the For Order report give one
// figure: the need up to a whole unit. The chart and the report show nothing to order as 0 and
// leave it out.
TEST_P(ForOrderOneFigureTest, EveryWindowShowsTheSameFigure) {
    const struct {
        const char* item;
        int toFloor;
        int toCeiling;
    } cases[] = {
        {"10001", 5, 65}, {"10002", 25, 85}, {"10003", 27, 87}, {"10004", -15, -15}, {"10005", 26, 26},
        // 4/6 is 0.67 to the floor, exactly 2 to the ceiling.
        {"10006", 1, 2},
        // 35/6 less 5 is 0.83; 17.5 less 5 is 12.5.
        {"10007", 1, 13},
        // 1.5 x 52/6 is 13; 13 + 2 x 52/6 is 30.33.
        {"10008", 13, 31},
    };
    const database::ForOrderPeriod period = todaysPeriod();
    for (const int mode : {1, 2}) {
        setMode(mode);
        const std::optional<requisitions::ForOrderChart> chart = requisitions::LoadForOrderList(db(), {.locationID = "19"});
        ASSERT_TRUE(chart);
        QHash<QString, inv::Decimal> charted;
        for (const requisitions::ChartRow& row : chart->rows())
            if (row.isItem())
                charted.insert(row.itemID, row.forOrder);
        db::Recordset orderList = purchase_orders::loadForOrderList(db(), "19", "", period);
        QHash<QString, purchase_orders::OrderLine> ordered;
        for (; !orderList.eof(); orderList.moveNext()) {
            const purchase_orders::OrderLine line = purchase_orders::forOrderLine(orderList);
            ordered.insert(line.itemID, line);
        }
        const db::Recordset report = database::sp_Inv_ForOrderReport(db(), "19", mode == 1 ? "A" : "B", false);
        QHash<QString, double> reported;
        for (int row = 0; row < report.recordCount(); ++row)
            reported.insert(report.valueAt(row, report.fieldIndex("ItemID")).toString(),
                            report.valueAt(row, report.fieldIndex("ForOrder")).toDouble());

        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(c.item).arg(mode).toStdString());
            const inv::Decimal expected(mode == 1 ? c.toFloor : c.toCeiling);
            const auto detail = requisitions::loadForOrderFigures(db(), c.item, "19", period.start, period.end);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->forOrder, expected);
            ASSERT_TRUE(ordered.contains(c.item));
            const purchase_orders::OrderLine& line = ordered.value(c.item);
            EXPECT_EQ(line.forOrder, expected);
            EXPECT_EQ(line.units, expected);
            EXPECT_EQ(purchase_orders::OrderLinesModel::cellText(line, purchase_orders::line::ForOrder),
                      expected.toString());
            const inv::Decimal shown = std::max(expected, inv::Decimal(0));
            EXPECT_EQ(charted.value(c.item), shown);
            EXPECT_EQ(reported.contains(c.item), shown > inv::Decimal(0));
            EXPECT_EQ(reported.value(c.item), shown.toDouble());
        }
    }
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderOneFigureTest);

}  // namespace
