#include "database/procedures/ShellProcedures.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "domain/OrderArithmetic.h"
#include "platform/db/Recordset.h"
#include "purchase_orders/ForOrderList.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLinesModel.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace {

using namespace test_support;

// The period of the list: 15 August 2023 to 15 February 2024, six months.
const QDate kStart(2023, 8, 15);
const QDate kEnd(2024, 2, 15);

QDateTime at(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(10, 0)); }

// Items of supplier 1 at the pharmacy warehouse (19) with their withdrawals, stock and order
// history; the site delivers in 2 months, supplier 2 in 1.5.
class ForOrderListTest : public DatabaseTest {
protected:
    void prepare() override {
        addSite(db(), {.poMonthsToDeliver = 2});
        addLocation(db());
        addSupplier(db(), {.supplierID = "1"});
        addSupplier(db(), {.supplierID = "2", .supplierName = "SECOND SUPPLIER", .poMonthsToDeliver = 1.5});
        addUnit(db(), {.unitOfMeasureID = 4, .unitOfMeasure = "BOX"});
        struct Item {
            const char* code;
            const char* name;
            const char* supplier;
            double downTime;
            int packing;
            double onHand;
            double minStock;
            QVariant status;
        };
        const Item items[] = {
            {"10001", "A AVERAGE", "1", 0, 10, 15, 0, 0},
            {"10002", "B MINIMUM", "1", 3, 6, -4, 10, 0},
            {"10003", "C MINIMUM NEVER ORDERED SO", "1", 0, 10, 0, 10, 0},
            {"10004", "D STOCK COVERS MORE", "1", 0, 10, 15, 0, 0},
            {"10005", "E NOTHING MOVES", "1", 0, 0, 0, 0, 0},
            {"10006", "F OTHER SUPPLIER", "2", 0, 1, 0, 0, 0},
            {"10007", "G INACTIVE HERE", "1", 0, 1, 0, 0, 1},
        };
        for (const Item& item : items) {
            addItem(db(), {.itemID = item.code, .itemName = item.name, .itemDesc = "", .supplierID = item.supplier,
                           .downTime = item.downTime, .listCost = 12.5, .packing = item.packing,
                           .unitOfMeasureID = 4});
            addInvent(db(), {.itemID = item.code, .onHand = item.onHand, .minStockLevel = item.minStock,
                             .itemStatus = item.status});
        }
        // Withdrawals in the period count, from its first day through its last; other movements
        // and other locations do not.
        addStockCard(db(), {.itemID = "10001", .transDate = at(2023, 8, 15), .quantity = 60, .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10001", .transDate = at(2024, 2, 15), .quantity = 60, .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10001", .transDate = at(2024, 2, 16), .quantity = 600, .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10001", .transDate = at(2023, 9, 1), .quantity = 500, .summaryCode = "PU"});
        addStockCard(db(), {.locationID = "22", .itemID = "10001", .transDate = at(2023, 9, 1), .quantity = 70,
                            .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10003", .transDate = at(2023, 12, 1), .quantity = 30, .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10004", .transDate = at(2023, 8, 14), .quantity = 90, .summaryCode = "WD"});
        addStockCard(db(), {.itemID = "10006", .transDate = at(2023, 10, 1), .quantity = 12, .summaryCode = "WD"});
        // Item B's latest order at the location followed its minimum stock, an older one did not;
        // both were received.
        addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-1", .orderDate = at(2023, 1, 1), .orderStatus = "P"});
        addPOHeader(db(), {.recordNumber = 2, .poNumber = "PO-2", .orderDate = at(2023, 6, 1), .orderStatus = "P"});
        addPOLine(db(), {.recordNumber = 1, .poNumber = "PO-1", .itemID = "10002", .quantityRecv = 1, .orderStatus = "P"});
        addPOLine(db(), {.recordNumber = 2, .poNumber = "PO-2", .itemID = "10002", .quantityRecv = 1, .orderStatus = "P"});
        db().execute("UPDATE tbInvPODetails SET MinimumOrAverage = RecordNumber - 1");
    }

    db::Recordset list(const QString& supplier) {
        return database::sp_Inv_ForOrderList(db(), "19", supplier, kStart, kEnd);
    }
};

// Every item of the supplier is proposed, zero and negative quantities too: by minimum stock
// (minimum x months less the stock, none below 0) when its last order was, else by the average
// withdrawals of the period (x months less the stock as it stands), over its own delivery
// months, else its supplier's, else the site's.
TEST_P(ForOrderListTest, FiguresFollowTheOrderArithmetic) {
    const struct {
        const char* code;
        double average;
        double minimum;
        double onHand;
        int packing;
        double months;
        bool byMinimum;
        double forOrder;
    } expected[] = {
        {"10001", 20, 0, 15, 10, 2, false, 25},   // 120 withdrawn over 6 months
        {"10002", 0, 10, -4, 6, 3, true, 30},     // a stock below 0 counts 0
        {"10003", 5, 10, 0, 10, 2, false, 10},    // minimum stock, but never ordered by it
        {"10004", 0, 0, 15, 10, 2, false, -15},   // withdrawn the day before the period
        {"10005", 0, 0, 0, 0, 2, false, 0},
    };
    db::Recordset rows = list("1");
    EXPECT_EQ(rows.captions(), QStringList({"Code", "ItemName", "Avg. Cons.", "Min. Stock", "OnHand",
                                            "Packing", "For Order", "Cost", "DownTime", "StartDate",
                                            "EndDate", "MinimumOrAverage", "UOM", "UOMID"}));
    ASSERT_EQ(rows.recordCount(), int(std::size(expected)));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(rows.text("Code"), e.code);
        EXPECT_EQ(rows.number("Avg. Cons."), e.average);
        EXPECT_EQ(rows.number("Min. Stock"), e.minimum);
        EXPECT_EQ(rows.number("OnHand"), e.onHand);
        EXPECT_EQ(rows.integer("Packing"), e.packing);
        EXPECT_EQ(rows.number("DownTime"), e.months);
        EXPECT_EQ(rows.flag("MinimumOrAverage"), e.byMinimum);
        EXPECT_EQ(rows.number("For Order"), e.forOrder);
        EXPECT_EQ(rows.number("Cost"), 12.5);
        EXPECT_EQ(rows.text("StartDate"), "08/15/2023");
        EXPECT_EQ(rows.text("EndDate"), "02/15/2024");
        EXPECT_EQ(rows.text("UOM"), "BOX");  // the unit a line buys
        EXPECT_EQ(rows.integer("UOMID"), 4);
        // The same figures as a line's own consumption and order quantity.
        EXPECT_EQ(database::sp_Inv_AverageConsumptionPerMonth(db(), e.code, "19", "WD", kStart, kEnd)->toDouble(),
                  e.average);
        EXPECT_EQ(domain::ComputePOForOrder(rows.decimal("Avg. Cons."), rows.decimal("Min. Stock"),
                                           rows.decimal("DownTime"), rows.decimal("OnHand"), false, e.byMinimum)
                      .toDouble(),
                  e.forOrder);
        rows.moveNext();
    }
}

TEST_P(ForOrderListTest, SupplierNarrowsTheItemsAndNoCodeListsEveryItem) {
    auto codes = [](db::Recordset rows) {
        QStringList found;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            found << rows.text("Code");
        return found;
    };
    db::Recordset second = list("2 ");
    EXPECT_EQ(codes(second), QStringList{"10006"});
    EXPECT_EQ(second.number("DownTime"), 1.5);
    EXPECT_EQ(second.number("For Order"), 3);  // 12 over 6 months, 1.5 months
    EXPECT_EQ(codes(list("")), QStringList({"10001", "10002", "10003", "10004", "10005", "10006"}));
    EXPECT_TRUE(list("9").isEmpty());
    EXPECT_THROW(database::sp_Inv_ForOrderList(db(), "19", "1", kEnd, kStart), inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderListTest);

// A line of the list: the For Order quantity counts whole units of the item's own unit, so the
// line orders it as it stands whatever the packing (zero and negative quantities too), shows it
// as For Order, and totals its units at the cost of one unit.
TEST(ForOrderListLines, ForOrderIsTheLinesUnits) {
    const struct {
        double forOrder;
        int packing;
        const char* units;
        const char* shownForOrder;
        const char* total;
    } cases[] = {
        {25, 10, "25", "25", "312.5000"},    {20, 10, "20", "20", "250.0000"}, {0, 10, "0", "0", "0.0000"},
        {-15, 10, "-15", "-15", "-187.5000"}, {5, 0, "5", "5", "62.5000"},
    };
    namespace line = purchase_orders::line;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forOrder);
        db::Recordset list({"Code", "ItemName", "Avg. Cons.", "Min. Stock", "OnHand", "Packing", "For Order", "Cost",
                            "DownTime", "StartDate", "EndDate", "MinimumOrAverage", "UOM", "UOMID"});
        list.addRow({"10001", "AN ITEM", 3.25, 0, 4, c.packing, c.forOrder, 12.5, 2, "08/15/2023", "02/15/2024", 1,
                     "BOX", 4});
        const purchase_orders::OrderLine line = purchase_orders::forOrderLine(list);
        const auto shown = [&line](int column) { return purchase_orders::OrderLinesModel::cellText(line, column); };
        EXPECT_EQ(shown(line::Units), c.units);
        EXPECT_EQ(shown(line::ForOrder), c.shownForOrder);
        EXPECT_EQ(shown(line::Packing), QString::number(c.packing));
        EXPECT_EQ(shown(line::Cost), "12.5000");
        EXPECT_EQ(shown(line::Total), c.total);
        EXPECT_EQ(shown(line::AvgCons), "3.25");
        EXPECT_EQ(shown(line::MinOrAvg), "*");
        EXPECT_EQ(shown(line::StartDate), "08/15/2023");
        EXPECT_EQ(shown(line::UOM), "BOX");
        EXPECT_EQ(line.uomID, 4);
        EXPECT_FALSE(line.chosen);
        EXPECT_FALSE(line.added);
    }
}

// Seven months to one month before the server date, the day lowered in a shorter month.
TEST(ForOrderListLines, PeriodCountsBackFromTheServerDate) {
    const purchase_orders::ForOrderPeriod july = purchase_orders::forOrderPeriod(QDateTime(QDate(2024, 7, 31), QTime(15, 0)));
    EXPECT_EQ(july.start, QDate(2023, 12, 31));
    EXPECT_EQ(july.end, QDate(2024, 6, 30));
    const purchase_orders::ForOrderPeriod march = purchase_orders::forOrderPeriod(QDateTime(QDate(2024, 3, 15), QTime()));
    EXPECT_EQ(march.start, QDate(2023, 8, 15));
    EXPECT_EQ(march.end, QDate(2024, 2, 15));
}

}  // namespace
