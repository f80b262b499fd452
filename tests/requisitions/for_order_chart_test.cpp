#include "ForOrderFixture.h"

#include "requisitions/for_order_chart/ForOrderChart.h"

#include <set>

namespace {

using namespace requisitions_test;
using requisitions::ChartQuery;
using requisitions::ChartRow;
using requisitions::ForOrderChart;
using Kind = ChartRow::Kind;

// The fixture's chart at the pharmacy warehouse, ordering up to the floor:
// 0 AMOXICILLIN (GL 1001): 1 10001 (5 to order), 2 10002 (25); 3 ZINC (GL 1002): 4 10003 (27);
// then the items of no GL code by name: 5 COTTON 10005 (26), 6 GAUZE 10004 (nothing).
class ForOrderChartTest : public ForOrderFixture {
protected:
    void prepare() override {
        ForOrderFixture::prepare();
        setMode(1);
    }
    ForOrderChart load(const ChartQuery& query = {.locationID = "19"}) {
        std::optional<ForOrderChart> chart = requisitions::LoadForOrderList(db(), query);
        EXPECT_TRUE(chart.has_value());
        return chart.value_or(ForOrderChart());
    }
    static std::vector<QString> codes(const ForOrderChart& chart) {
        std::vector<QString> codes;
        for (const ChartRow& row : chart.rows())
            codes.push_back(row.isItem() ? row.itemID : row.glCode);
        return codes;
    }
};

TEST_P(ForOrderChartTest, ListsGenericsWithTheirBrandsAndTheSharedFigures) {
    const ForOrderChart chart = load();
    ASSERT_EQ(codes(chart), (std::vector<QString>{"1001", "10001", "10002", "1002", "10003", "10005", "10004"}));
    const struct {
        Kind kind;
        const char* description;
        int forOrder;
        int generic;
    } expected[] = {
        {Kind::Generic, "AMOXICILLIN", 30, -1}, {Kind::Brand, "AMOXICILLIN 500MG CAP", 5, 0},
        {Kind::Brand, "AMOXICILLIN SUSP", 25, 0}, {Kind::Generic, "ZINC", 27, -1},
        {Kind::Brand, "ZINC SULFATE", 27, 3},     {Kind::Single, "COTTON", 26, -1},
        {Kind::Single, "GAUZE", 0, -1},
    };
    for (int index = 0; index < chart.rowCount(); ++index) {
        SCOPED_TRACE(index);
        const ChartRow& row = chart.row(index);
        EXPECT_EQ(row.kind, expected[index].kind);
        EXPECT_EQ(row.description, expected[index].description);
        EXPECT_EQ(row.forOrder, inv::Decimal(expected[index].forOrder));
        EXPECT_EQ(row.generic, expected[index].generic);
        EXPECT_FALSE(row.ticked || row.disabled || row.open);
    }
    // The figures behind an item, as the shared computation has them; the last requisition.
    const ChartRow& amoxicillin = chart.row(1);
    EXPECT_EQ(amoxicillin.amc, inv::Decimal(30));
    EXPECT_EQ(amoxicillin.onHand, inv::Decimal(20));
    EXPECT_EQ(amoxicillin.inTransit, inv::Decimal(5));
    EXPECT_EQ(amoxicillin.packing, 10);
    EXPECT_EQ(amoxicillin.startDate, todaysPeriod().start);
    EXPECT_EQ(amoxicillin.lastRequisitionNumber, "RIV-0002");
    EXPECT_EQ(amoxicillin.lastRequisitionQuantity, inv::Decimal(60));
    // Closed folders show their generic only; the items of no GL code stand alone.
    std::vector<int> shown;
    for (int index = 0; index < chart.rowCount(); ++index)
        if (chart.shown(index))
            shown.push_back(index);
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 5, 6}));

    // Up to the ceiling, in whole units of the item.
    setMode(2);
    const ForOrderChart ceiling = load();
    EXPECT_EQ(ceiling.row(0).forOrder, inv::Decimal(150));
    EXPECT_EQ(ceiling.row(4).forOrder, inv::Decimal(87));
}

TEST_P(ForOrderChartTest, SupplierFilterRecomputeAndAnEmptyList) {
    EXPECT_EQ(codes(load({.locationID = "19", .supplierID = "2"})), (std::vector<QString>{"1002", "10003"}));
    // "By Supplier" without a code lists every supplier's items.
    EXPECT_EQ(load({.locationID = "19", .bySupplier = true}).rowCount(), 7);
    EXPECT_FALSE(requisitions::LoadForOrderList(db(), {.locationID = "99"}).has_value());

    db().execute("UPDATE tbInvent SET AveConsumption = 0");
    load({.locationID = "19", .recompute = true});
    EXPECT_EQ(db::field::decimal(db().scalar("SELECT AveConsumption FROM tbInvent WHERE ItemID = '10001'")),
              inv::Decimal(30));
}

// Ticks: a generic and its brands exclude each other; items of no GL code tick alone.
TEST_P(ForOrderChartTest, TickRules) {
    const ForOrderChart loaded = load();
    const struct {
        std::vector<int> clicks;
        std::set<int> ticked;
        std::set<int> disabled;
    } cases[] = {
        {{0}, {0}, {1, 2}},            // a generic at once: its brands off
        {{0, 0}, {}, {}},              // and back
        {{1}, {1}, {0}},               // a brand: its generic off
        {{1, 2, 1}, {2}, {0}},         // the generic stays off while a brand is ticked
        {{1, 2, 1, 2}, {}, {}},        // and comes back with none
        {{1, 0}, {1}, {0}},            // a disabled row does not change
        {{1, 1, 0}, {0}, {1, 2}},      // brand then generic
        {{0, 1}, {0}, {1, 2}},         // generic then brand
        {{3, 0, 5, 6}, {0, 3, 5, 6}, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        ForOrderChart chart = loaded;
        for (int row : c.clicks)
            chart.toggleTick(row);
        std::set<int> ticked;
        std::set<int> disabled;
        for (int index = 0; index < chart.rowCount(); ++index) {
            if (chart.row(index).ticked)
                ticked.insert(index);
            if (chart.row(index).disabled)
                disabled.insert(index);
        }
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(chart.anyTicked(), !c.ticked.empty());
    }
}

// What the detail window hands back: the folder's total follows; the For Order cell tells
// whether the quantity is the one first computed.
TEST_P(ForOrderChartTest, TakesOverTheDetailsQuantity) {
    ForOrderChart chart = load();
    const QDate start(2024, 1, 1);
    const QDate end(2024, 6, 30);
    EXPECT_FALSE(chart.takeOver(1, inv::Decimal(5), start, end, inv::Decimal(7)));  // as shown
    EXPECT_FALSE(chart.takeOver(1, inv::Decimal(0), start, end, inv::Decimal(7)));
    EXPECT_FALSE(chart.takeOver(0, inv::Decimal(9), start, end, inv::Decimal(7)));  // no item
    EXPECT_EQ(chart.row(1).change, ChartRow::Change::None);

    ASSERT_TRUE(chart.takeOver(1, inv::Decimal::fromDouble(11.2), start, end, inv::Decimal(7)));
    EXPECT_EQ(chart.row(1).forOrder, inv::Decimal(12));
    EXPECT_EQ(chart.row(1).amc, inv::Decimal(7));
    EXPECT_EQ(chart.row(1).startDate, start);
    EXPECT_EQ(chart.row(1).endDate, end);
    EXPECT_EQ(chart.row(1).change, ChartRow::Change::Other);
    EXPECT_EQ(chart.row(0).forOrder, inv::Decimal(37));
    EXPECT_EQ(chart.row(0).change, ChartRow::Change::Other);

    ASSERT_TRUE(chart.takeOver(1, inv::Decimal(5), start, end, inv::Decimal(7)));
    EXPECT_EQ(chart.row(1).change, ChartRow::Change::AsComputed);
    EXPECT_EQ(chart.row(0).change, ChartRow::Change::AsComputed);
    EXPECT_EQ(chart.row(0).forOrder, inv::Decimal(30));
}

// "&Order Items" hands over the ticked rows, shown or not, with the figures the chart shows.
TEST_P(ForOrderChartTest, OrderedEntriesAreTheTickedRows) {
    test_support::addUnit(db(), {.unitOfMeasureID = 2, .unitOfMeasure = "BOTTLE"});
    db().execute("UPDATE tbInvMaster SET UnitOfMeasureID = 2, ListCost = 4.75 WHERE ItemID = '10003'");
    test_support::addStockCard(db(), {.itemID = "10001", .transDate = at(QDate::currentDate(), 1), .quantity = 42.5,
                                      .summaryCode = "PU"});
    ForOrderChart chart = load();
    chart.toggleTick(1);  // a brand inside its closed folder
    chart.toggleTick(3);  // a generic
    chart.toggleTick(5);  // an item of no GL code
    const std::vector<business::GenericObject> entries = chart.orderedEntries(
        [&](const QString& item) { return database::sp_Inv_GLCode_Info(db(), item, 2); });
    ASSERT_EQ(entries.size(), 3u);

    const business::GenericObject& brand = entries[0];
    EXPECT_FALSE(brand.GenericOrBrand);
    EXPECT_EQ(brand.GLCode, "10001");
    EXPECT_EQ(brand.GenericName, "AMOXICILLIN 500MG CAP");
    EXPECT_EQ(brand.ForOrderQuantity, 5);
    EXPECT_EQ(brand.BOH, 20);
    EXPECT_EQ(brand.AMC, 30);
    EXPECT_EQ(brand.IT, 5);
    EXPECT_EQ(brand.DT, 1);
    EXPECT_EQ(brand.SSL, chart.row(1).ssl);
    EXPECT_EQ(brand.Packing, 10);
    EXPECT_EQ(brand.LastDeliveryQuantity, 42);  // halves to the even number
    EXPECT_EQ(brand.LastDeliveryDate.date(), QDate::currentDate());
    EXPECT_EQ(brand.ListCost, inv::Decimal::fromDouble(2.5));

    // The generic orders its brands' total under its GL code, in the unit and at the cost of its
    // first brand.
    const business::GenericObject& generic = entries[1];
    EXPECT_TRUE(generic.GenericOrBrand);
    EXPECT_EQ(generic.GLCode, "1002");
    EXPECT_EQ(generic.GenericName, "ZINC");
    EXPECT_EQ(generic.ForOrderQuantity, 27);
    EXPECT_EQ(generic.UOM, "BOTTLE");
    EXPECT_EQ(generic.UOM_ID, "2");
    EXPECT_EQ(generic.ListCost, inv::Decimal::fromDouble(4.75));
    EXPECT_EQ(generic.Packing, 12);
    EXPECT_EQ(generic.LastDeliveryQuantity, 0);
    EXPECT_FALSE(generic.LastDeliveryDate.isValid());

    EXPECT_EQ(entries[2].GLCode, "10005");
    EXPECT_EQ(entries[2].ForOrderQuantity, 26);
    EXPECT_FALSE(entries[2].LastDeliveryDate.isValid());
}

TEST_P(ForOrderChartTest, FoldersListOptionsAndSearch) {
    // GAUZE under a GL code of its own, without a generic: a folder with nothing to order,
    // captioned by its code.
    db().execute("UPDATE tbInvent SET GLCode = '1003' WHERE ItemID = '10004'");
    ForOrderChart chart = load();
    ASSERT_EQ(codes(chart), (std::vector<QString>{"1003", "10004", "1001", "10001", "10002", "1002", "10003", "10005"}));
    const auto shown = [&] {
        std::vector<int> rows;
        for (int index = 0; index < chart.rowCount(); ++index)
            if (chart.shown(index))
                rows.push_back(index);
        return rows;
    };
    chart.listAll(false);
    EXPECT_EQ(shown(), (std::vector<int>{2, 5, 7}));
    chart.listAll(true);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 5, 7}));
    chart.setAllOpen(true);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    chart.setAllOpen(false);
    chart.toggleFolder(5);
    EXPECT_EQ(shown(), (std::vector<int>{0, 2, 5, 6, 7}));

    // A code finds its first item; a text every row whose description begins with it.
    EXPECT_EQ(chart.search("1000"), (std::vector<int>{1}));
    EXPECT_EQ(chart.search(" 10003 "), (std::vector<int>{6}));
    EXPECT_EQ(chart.search("AMOXICILLIN"), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(chart.search("amox"), (std::vector<int>{}));
    EXPECT_EQ(chart.search("99"), (std::vector<int>{}));
    // As typed: the first shown row, in any case of letters; a closed folder's brands are passed over.
    const std::pair<const char*, int> asTyped[] = {
        {"", 0}, {" amox", 2}, {"zinc s", 6}, {"AMOXICILLIN S", -1}, {"co", 7}, {"X", -1}};
    for (const auto& [text, row] : asTyped)
        EXPECT_EQ(chart.GetRow(text), row) << text;
    // A found brand is brought into sight.
    EXPECT_FALSE(chart.shown(4));
    chart.reveal(4);
    EXPECT_TRUE(chart.shown(4));
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderChartTest);

}  // namespace
