#include "stock_movements/ReturnLineFigures.h"

#include <gtest/gtest.h>

using namespace stock_movements;

namespace {

// The line boxes' numbers: whole quantities, costs at four places, totals rounded to cents with
// halves to even, and the grand total over the lines that hold numbers.
TEST(ReturnLineFigures, BoxesAndTotals) {
    EXPECT_EQ(wholeQuantityText(u"5.6"), "6");
    EXPECT_EQ(wholeQuantityText(u"120.4"), "120");
    EXPECT_EQ(unitCostText(u"12.5"), "12.5000");
    EXPECT_EQ(unitCostText(u"-3"), "0.0000");

    struct Case {
        const char16_t* unitCost;
        const char16_t* quantity;
        const char* shown;
    };
    for (const Case& c : {Case{u"12.5", u"5", "62.5000"}, Case{u"0.125", u"1", "0.1200"},
                          Case{u"0.135", u"1", "0.1400"}, Case{u"0.00005", u"1000", "0.0000"},
                          Case{u"abc", u"5", "0.0000"}, Case{u"2", u"5x", "0.0000"}})
        EXPECT_EQ(lineTotalText(lineTotal(c.unitCost, c.quantity)), c.shown)
            << QString::fromUtf16(c.unitCost).toStdString() << " x " << QString::fromUtf16(c.quantity).toStdString();

    EXPECT_EQ(grandTotalText(inv::Decimal(1297)), "1,297.0000");
    EXPECT_EQ(lineCounterText(3, 5), "3/5");
}

}  // namespace
