/*
 * Computes a line's total and net and the order's sums in exact decimals: money is rounded to four
 * decimals halves away from zero, and whole numbers taken from figures are rounded halves to even.
 * figuresAfterTyping and takeConsumption rewrite a line in place so that Total follows Units and
 * Cost, and Net Total then follows Total and Discount, in that order. The order sums read those
 * stored figures and do not compute them again.
 */
#include "purchase_orders/OrderLineArithmetic.h"

#include "purchase_orders/OrderLineColumns.h"
#include "shell/entry/NumberText.h"

#include <algorithm>

namespace purchase_orders {

namespace {

constexpr int kAmountDecimals = 4;

// total − percent / 100 × total, exact up to the eighteenth decimal.
inv::Decimal lessPercent(const inv::Decimal& total, const inv::Decimal& percent) {
    // The division keeps the full scale, so the only rounding is the caller's; for example, total
    // 10 with 12.5 percent gives 10 − 1.25 = 8.75 before lineNet rounds it.
    return total - (percent * total).dividedBy(inv::Decimal(100), inv::Decimal::kMaxScale,
                                               inv::Rounding::HalfEven);
}

}  // namespace

inv::Decimal lineTotal(const inv::Decimal& units, const inv::Decimal& cost) {
    return (units * cost).roundedHalfAwayFromZero(kAmountDecimals);
}

inv::Decimal lineNet(const inv::Decimal& total, const inv::Decimal& discountPercent) {
    return lessPercent(total, discountPercent).roundedHalfAwayFromZero(kAmountDecimals);
}

void figuresAfterTyping(OrderLine& l, int column) {
    // Units and Cost set Total first and then fall through to the shared net step, so the net
    // always uses the new total; Discount goes straight to that step.
    switch (column) {
    case line::Units:
        l.forOrder = l.units;
        l.total = lineTotal(l.units, l.cost);
        break;
    case line::Cost:
        l.total = lineTotal(l.units, l.cost);
        break;
    case line::Discount:
        break;
    default:
        return;
    }
    // Only Units, Cost and Discount reach this step, because the default branch returns first; for
    // example, units 3, cost 2.5 and discount 10 give total 7.5000 and net 6.7500.
    l.netTotal = lineNet(l.total, l.discount);
}

void takeConsumption(OrderLine& l, const ConsumptionResult& result) {
    // Units become whole here (2.5 becomes 3, −2.5 becomes −3), and For Order copies them.
    l.units = result.units.roundedHalfAwayFromZero(0);
    l.forOrder = l.units;
    l.minStock = result.minStock.roundedHalfAwayFromZero(0);
    l.avgCons = result.avgCons.roundedHalfAwayFromZero(0);
    l.deliveryTime = result.deliveryTime.roundedHalfAwayFromZero(kAmountDecimals);
    l.startDate = result.startDate;
    l.endDate = result.endDate;
    l.minOrAvg = result.byMinimumStock;
    // As in figuresAfterTyping, total comes before net, and the line's own discount is kept.
    l.total = lineTotal(l.units, l.cost);
    l.netTotal = lineNet(l.total, l.discount);
}

bool anyLineSaved(const std::vector<OrderLine>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const OrderLine& l) { return l.isSaved(); });
}

bool anyLineAdded(const std::vector<OrderLine>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const OrderLine& l) { return l.added; });
}

inv::Decimal orderTotal(const std::vector<OrderLine>& lines) {
    inv::Decimal total;
    // Only lines that take part (added or chosen) count; a line that is neither adds nothing.
    for (const OrderLine& l : lines)
        if (l.takesPart())
            total = (total + l.total).roundedHalfAwayFromZero(kAmountDecimals);
    return total;
}

inv::Decimal orderNet(const std::vector<OrderLine>& lines) {
    inv::Decimal net;
    for (const OrderLine& l : lines)
        if (l.takesPart())
            net += l.netTotal;
    return net;
}

QString totalText(const inv::Decimal& total) { return shell::formatNumber(total, kTotalPattern); }

int headerDiscountPercent(QStringView discount) {
    // This goes through the text overload of wholeNumber, so 12.5 gives 12 and 13.5 gives 14; the
    // int cast narrows the qint64.
    return int(wholeNumber(discount.toString().remove(QLatin1Char('_'))));
}

std::optional<QString> headerDiscountNet(const inv::Decimal& orderTotal, QStringView discount) {
    if (!shell::isNumeric(discount))
        return std::nullopt;
    // A percent of 0.4 rounds to 0 and blanks the label, while 0.6 rounds to 1; for example, 10
    // percent of a total of 200 shows "Net: 180.0000".
    const qint64 percent = wholeNumber(discount);
    if (percent < 1)
        return std::nullopt;
    return QStringLiteral("Net: ") + totalText(lessPercent(orderTotal, inv::Decimal(percent)));
}

qint64 wholeNumber(QStringView text) { return wholeNumber(shell::numberValue(text)); }

// The rounded decimal is read back through its text form with QString::toLongLong.
qint64 wholeNumber(const inv::Decimal& value) { return value.roundedHalfEven(0).toString().toLongLong(); }

}  // namespace purchase_orders
