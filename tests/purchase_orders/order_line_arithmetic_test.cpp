#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLinesModel.h"
#include "support/Decimals.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace purchase_orders;
using test_support::dec;

// Typing into Units, Cost or Disc(%): For Order, Total and Net Total follow what is typed, to
// four decimals with halves away from zero; the text typed is read by its leading number.
TEST(OrderLineArithmetic, FiguresFollowWhatIsTyped) {
    const struct {
        const char* packing;
        const char* cost;
        const char* discount;
        int column;
        const char* typed;
        const char* forOrder;
        const char* total;
        const char* net;
    } cases[] = {
        {"12", "10.5", "0", line::Units, "3", "3", "31.5000", "31.5000"},
        {"12", "10.5", "10", line::Units, "3", "3", "31.5000", "28.3500"},
        {"12", "0.33335", "0", line::Units, "2", "2", "0.6667", "0.6667"},   // halves away from zero
        {"12", "5", "0", line::Units, "", "", "0.0000", "0.0000"},           // no units yet
        {"12", "7", "0", line::Units, "4abc", "4", "28.0000", "28.0000"},    // the leading number only
        {"12", "4", "0", line::Units, "2.50", "2.5", "10.0000", "10.0000"},  // decimal units, shortest text
        {"12", "1234.5", "100", line::Units, "7", "7", "8641.5000", "0.0000"},
        {"12", "0", "0", line::Cost, "10.5", "3", "31.5000", "31.5000"},
        {"12", "0", "0", line::Cost, "x", "3", "0.0000", "0.0000"},
        {"12", "100", "0", line::Discount, "12.5", "3", "300.0000", "262.5000"},  // a fraction of a percent
        {"12", "100", "0", line::Discount, " 10 ", "3", "300.0000", "270.0000"},  // the discount is trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
        OrderLine l;
        l.itemID = "10001";
        l.packing = dec(c.packing);
        l.units = dec("3");
        l.forOrder = l.units;
        l.cost = dec(c.cost);
        l.total = lineTotal(l.units, l.cost);
        l.discount = dec(c.discount);
        ASSERT_TRUE(OrderLinesModel::takeCellText(l, c.column, QString::fromLatin1(c.typed)));
        figuresAfterTyping(l, c.column);
        const auto shown = [&l](int column) { return OrderLinesModel::cellText(l, column); };
        EXPECT_EQ(shown(line::ForOrder), c.column == line::Units && !*c.typed ? "0" : c.forOrder);
        EXPECT_EQ(shown(line::Total), QLatin1String(c.total));
        EXPECT_EQ(shown(line::NetTotal), QLatin1String(c.net));
        EXPECT_EQ(l.packing, dec(c.packing));  // For Order counts the item's own unit
    }
}

// A proposed order quantity from the consumption dialog: whole units, minimum stock and
// consumption, delivery months to four places; the total and the net follow the units.
TEST(OrderLineArithmetic, ConsumptionTakenIntoALine) {
    OrderLine l;
    l.itemID = "10001";
    l.cost = dec("12.5");
    l.discount = dec("10");
    takeConsumption(l, {dec("24.5"), dec("9.5"), dec("7.49"), dec("1.23456"), QDate(2023, 12, 29),
                        QDate(2024, 2, 29), true});
    EXPECT_EQ(l.units, dec("25"));
    EXPECT_EQ(l.forOrder, dec("25"));
    EXPECT_EQ(l.minStock, dec("10"));
    EXPECT_EQ(l.avgCons, dec("7"));
    EXPECT_EQ(l.deliveryTime, dec("1.2346"));
    EXPECT_EQ(l.total, dec("312.5"));
    EXPECT_EQ(l.netTotal, dec("281.25"));
    EXPECT_TRUE(l.minOrAvg);
    EXPECT_EQ(OrderLinesModel::cellText(l, line::EndDate), "02/29/2024");
}

// What a cell shows of a line, and what a text typed or written into it leaves in the line:
// marks compared exactly, empty lines blank, keys blank for none, a number too large refused.
TEST(OrderLineArithmetic, CellsOfALine) {
    OrderLine empty;
    for (int column = 0; column < line::kColumnCount; ++column)
        EXPECT_EQ(OrderLinesModel::cellText(empty, column), "") << column;

    const struct {
        int column;
        const char* written;
        const char* shown;
    } cases[] = {
        {line::Added, "+", "+"},         {line::Added, "+ ", ""},          {line::Mark, "*", "*"},
        {line::Mark, " *", ""},          {line::New, "N", "N"},            {line::MinOrAvg, "*", "*"},
        {line::Units, "12abc", "12"},    {line::Cost, "10.5", "10.5000"},  {line::Cost, "abc", "0.0000"},
        {line::Discount, "0", ""},       {line::Discount, "10", "10"},     {line::Free, "0", ""},
        {line::Free, "2", "2"},          {line::UOMID, "3", "3"},          {line::UOMID, "", ""},
        {line::Sequence, "12.5", "12"},  {line::RIVRecord, "0", ""},       {line::StartDate, "08/15/2023", "08/15/2023"},
        {line::EndDate, "15.08.2023", ""}, {line::DeliveryTime, "1.5", "1.5000"}, {line::VAT, "Y", "Y"},
        {line::Percent, "50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " in column " + std::to_string(c.column));
        OrderLine l;
        l.itemID = "10001";
        ASSERT_TRUE(OrderLinesModel::takeCellText(l, c.column, QString::fromLatin1(c.written)));
        EXPECT_EQ(OrderLinesModel::cellText(l, c.column), QLatin1String(c.shown));
    }
    OrderLine l;
    l.cost = dec("5");
    EXPECT_FALSE(OrderLinesModel::takeCellText(l, line::Cost, QString(40, '9')));
    EXPECT_EQ(l.cost, dec("5"));
}

// Only lines added ("+") or chosen ("*") count; the total is rounded after every addition,
// the net is not.
TEST(OrderLineArithmetic, OrderTotalsOverTheLinesThatTakePart) {
    const auto lineOf = [](bool added, bool chosen, const char* total, const char* net) {
        OrderLine l;
        l.itemID = "10001";
        l.added = added;
        l.chosen = chosen;
        l.total = dec(total);
        l.netTotal = dec(net);
        return l;
    };
    const struct {
        const char* name;
        std::vector<OrderLine> lines;
        const char* total;
        const char* net;
        bool canSave;
        bool added;
    } cases[] = {
        {"no line", {OrderLine()}, "0.0000", "0.0000", false, false},
        {"added and chosen",
         {lineOf(true, false, "31.5", "28.35"), lineOf(false, true, "100", "100"), lineOf(false, false, "50", "50")},
         "131.5000", "128.3500", true, true},
        {"rounded after each addition", {lineOf(false, true, "0.00004", "0.00004"), lineOf(false, true, "0.00004", "0.00004")},
         "0.0000", "0.0001", true, false},
        {"an unchosen line", {lineOf(false, false, "99", "99"), lineOf(false, true, "1", "1")}, "1.0000", "1.0000", true,
         false},
        {"an added line left without an item", {OrderLine{.added = true}}, "0.0000", "0.0000", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orderTotal(c.lines).toFixed(4), QLatin1String(c.total));
        EXPECT_EQ(orderNet(c.lines).toFixed(4), QLatin1String(c.net));
        EXPECT_EQ(anyLineSaved(c.lines), c.canSave);
        EXPECT_EQ(anyLineAdded(c.lines), c.added);
    }
    EXPECT_EQ(totalText(inv::Decimal::fromUnits(12345678, 3)), "12,345.6780");
}

// The header discount changes only the net label: a whole percent, halves to even; nothing
// shown for a discount below 1 or a text that is not a number.
TEST(OrderLineArithmetic, HeaderDiscount) {
    const struct {
        const char* discount;
        std::optional<const char*> net;
        int saved;
    } cases[] = {
        {"10", "Net: 1,111.1040", 10},
        {"12.5", "Net: 1,086.4128", 12},
        {"13.5", "Net: 1,061.7216", 14},
        {"0", std::nullopt, 0},
        {"-5", std::nullopt, -5},
        {"", std::nullopt, 0},
        {"abc", std::nullopt, 0},
        {"1_", std::nullopt, 1},  // the mask's blanks are dropped only when saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount);
        const std::optional<QString> net = headerDiscountNet(dec("1234.56"), QString::fromLatin1(c.discount));
        EXPECT_EQ(net.has_value(), c.net.has_value());
        if (net && c.net)
            EXPECT_EQ(*net, QLatin1String(*c.net));
        EXPECT_EQ(headerDiscountPercent(QString::fromLatin1(c.discount)), c.saved);
    }
}

TEST(OrderLineArithmetic, GridTitlesOfAReorder) {
    EXPECT_TRUE(line::formatString(false).contains("|>Units |"));
    EXPECT_TRUE(line::formatString(false).contains("|<B.O. |"));
    EXPECT_TRUE(line::formatString(true).contains("|>B.O. |"));
    EXPECT_TRUE(line::formatString(true).contains("|<Qty |"));
    EXPECT_EQ(line::formatString(false).count('|') + 1, line::kColumnCount - 1);
}

}  // namespace
