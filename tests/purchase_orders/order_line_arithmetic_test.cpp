#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"

#include <QHash>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace purchase_orders;

// A line grid of a few lines, only the cells the arithmetic reads.
struct Line {
    QString added;
    QString mark;
    QString total;
    QString net;
    QString vat;
};

LineCell cellsOf(const std::vector<Line>& lines) {
    return [lines](int row, int column) -> QString {
        const Line& l = lines.at(std::size_t(row - 1));
        switch (column) {
        case line::Added: return l.added;
        case line::Mark: return l.mark;
        case line::Total: return l.total;
        case line::NetTotal: return l.net;
        case line::VAT: return l.vat;
        default: return QString();
        }
    };
}

TEST(OrderLineArithmetic, LineFigures) {
    const struct {
        const char* units;
        const char* cost;
        const char* discount;
        const char* forOrder;
        const char* total;
        const char* net;
    } cases[] = {
        {"3", "10.5", "", "3", "31.5000", "31.5000"},
        {"3", "10.5", "10", "3", "31.5000", "28.3500"},
        {"3", "10.5", " 10 ", "3", "31.5000", "28.3500"},       // the discount is trimmed
        {"2", "0.33335", "0", "2", "0.6667", "0.6667"},         // halves away from zero
        {"", "5", "", "0", "0.0000", "0.0000"},                 // no units yet
        {"4abc", "x", "", "4", "0.0000", "0.0000"},             // leading numbers only
        {"7", "1234.5", "100", "7", "8641.5000", "0.0000"},
        {"1", "100", "12.5", "1", "100.0000", "87.5000"},       // a fraction of a percent
        {"2.50", "4", "", "2.5", "10.0000", "10.0000"},         // decimal units, shortest text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " x " + c.cost + " less " + c.discount);
        EXPECT_EQ(orderedQuantity(QString::fromLatin1(c.units)), QLatin1String(c.forOrder));
        const QString total = lineTotal(QString::fromLatin1(c.units), QString::fromLatin1(c.cost));
        EXPECT_EQ(total, QLatin1String(c.total));
        EXPECT_EQ(lineNet(total, QString::fromLatin1(c.discount)), QLatin1String(c.net));
    }
}

// Only lines added ("+") or chosen ("*") count, compared exactly; totals that are not numbers
// are passed over; the VAT mark changes nothing; the total is rounded after every addition.
TEST(OrderLineArithmetic, OrderTotalsOverTheLinesThatTakePart) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        const char* total;
        const char* net;
        bool canSave;
        bool added;
    } cases[] = {
        {"no line", {{}}, "0.0000", "0.0000", false, false},
        {"added and chosen",
         {{"+", "", "31.5000", "28.3500", ""}, {"", "*", "100.0000", "100.0000", "Y"}, {"", "", "50.0000", "50.0000", ""}},
         "131.5000", "128.3500", true, true},
        {"marks compared exactly",
         {{"+ ", "", "10.0000", "10.0000", ""}, {"", " *", "20.0000", "20.0000", ""}},
         "0.0000", "0.0000", false, false},
        {"a total that is not a number", {{"+", "", "abc", "x", ""}, {"+", "", "5.0000", "5.0000", ""}},
         "5.0000", "5.0000", true, true},
        {"rounded after each addition",
         {{"", "*", "0.00004", "0.00004", ""}, {"", "*", "0.00004", "0.00004", ""}}, "0.0000", "0.0001", true, false},
        {"a hidden, unchosen line", {{"", "", "99.0000", "99.0000", ""}, {"", "*", "1.0000", "1.0000", ""}},
         "1.0000", "1.0000", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineCell cells = cellsOf(c.lines);
        const int rows = int(c.lines.size()) + 1;
        EXPECT_EQ(orderTotal(rows, cells).toFixed(4), QLatin1String(c.total));
        EXPECT_EQ(orderNet(rows, cells).toFixed(4), QLatin1String(c.net));
        EXPECT_EQ(anyLineTakesPart(rows, cells), c.canSave);
        EXPECT_EQ(anyLineAdded(rows, cells), c.added);
    }
    EXPECT_EQ(totalText(inv::Decimal::fromUnits(12345678, 3)), "12,345.6780");
    EXPECT_EQ(labelTotal(u"Total: 1,234.5600").toString(), "1234.56");
    EXPECT_EQ(labelTotal(u"1,234.5600").toString(), "1234.56");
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
        const std::optional<QString> net = headerDiscountNet(u"1,234.5600", QString::fromLatin1(c.discount));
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
