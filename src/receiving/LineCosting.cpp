/*
 * costLine turns CostFigures into the paid quantity, the total and the net cost. figuresOf builds
 * those figures from the entry frame's texts, and the text functions format the results for the
 * boxes and the footer.
 */
#include "receiving/LineCosting.h"

#include "shell/entry/NumberText.h"

namespace receiving {

namespace {

constexpr int kCostDecimals = 5;

inv::Decimal percentOf(const inv::Decimal& value, const inv::Decimal& percent) {
    // Percentages keep full scale; rounding happens only on the total and the net cost.
    return (value * percent).dividedBy(100, inv::Decimal::kMaxScale, inv::Rounding::HalfEven);
}

}  // namespace

LineAmounts costLine(const CostFigures& f) {
    // For example, list cost 100 with a 10% discount and 12% VAT: 100 - 10 = 90, plus 10.8 VAT,
    // gives 100.8.
    inv::Decimal price = f.listCost - percentOf(f.listCost, f.discountPercent);
    price += percentOf(price, f.vatPercent);

    LineAmounts amounts;
    const inv::Decimal dealUnits = f.deal1 + f.deal2;
    // With no free quantity every unit is paid. When deal2 is nonzero but deal1 + deal2 is not
    // above 0, paidQuantity stays 0.
    if (f.deal2.isZero())
        amounts.paidQuantity = f.quantity;
    else if (dealUnits > inv::Decimal())
        amounts.paidQuantity =
            f.quantity - f.quantity.dividedBy(dealUnits, 0, inv::Rounding::Floor) * f.deal2;

    const inv::Decimal total = price * amounts.paidQuantity;
    // Net cost divides the unrounded total. Continuing the example, 21 x 100.8 gives a total of
    // 2116.8 and a net cost of 100.8.
    amounts.total = total.roundedHalfAwayFromZero(kCostDecimals);
    // With nothing paid, the total is 0, so the net cost is 0 as well.
    amounts.netCost = amounts.paidQuantity.isZero()
                          ? amounts.total
                          : total.dividedBy(amounts.paidQuantity, kCostDecimals,
                                            inv::Rounding::HalfAwayFromZero);
    return amounts;
}

inv::Decimal valueIfNumeric(QStringView text) {
    return shell::isNumeric(text) ? shell::numberValue(text) : inv::Decimal();
}

CostFigures figuresOf(const LineEntry& e) {
    CostFigures f;
    f.listCost = valueIfNumeric(e.listCost);
    f.quantity = valueIfNumeric(e.quantity);
    f.discountPercent = valueIfNumeric(e.discount);
    f.vatPercent = e.vatInclusive ? inv::Decimal() : valueIfNumeric(e.vat);
    f.deal1 = valueIfNumeric(e.deal1);
    f.deal2 = valueIfNumeric(e.deal2);
    return f;
}

QString totalText(const inv::Decimal& total) {
    return shell::formatNumber(total, u"##########0.00000");
}

QString netCostText(const inv::Decimal& netCost) {
    return shell::formatNumber(netCost, u"##########0.00##############");
}

QString backOrderText(const inv::Decimal& deal1, const inv::Decimal& quantity) {
    const inv::Decimal owed = deal1 - quantity;
    // The result goes negative when more is received than owed, and it is empty only at exactly
    // zero.
    return owed.isZero() ? QString() : shell::numberText(owed);
}

QString grandTotalText(const inv::Decimal& total) {
    return shell::formatNumber(total, u"###,###,##0.00000");
}

QString lineCountText(int currentLine, int lineCount) {
    return shell::signedNumberText(currentLine) + QLatin1Char('/') + shell::signedNumberText(lineCount);
}

}  // namespace receiving
