#include "purchase_orders/OrderLineArithmetic.h"

#include "purchase_orders/OrderLineColumns.h"
#include "shell/entry/NumberText.h"

namespace purchase_orders {

namespace {

inv::Decimal figure(QStringView text) { return shell::numberValue(text); }

// total − percent / 100 × total, exact up to the eighteenth decimal.
inv::Decimal lessPercent(const inv::Decimal& total, const inv::Decimal& percent) {
    return total - (percent * total).dividedBy(inv::Decimal(100), inv::Decimal::kMaxScale,
                                               inv::Rounding::HalfEven);
}

}  // namespace

bool takesPart(const LineCell& cell, int line) {
    return cell(line, line::Added) == line::kAddedMark || cell(line, line::Mark) == line::kChosenMark;
}

bool anyLineTakesPart(int rows, const LineCell& cell) {
    for (int row = 1; row < rows; ++row)
        if (takesPart(cell, row))
            return true;
    return false;
}

bool anyLineAdded(int rows, const LineCell& cell) {
    for (int row = 1; row < rows; ++row)
        if (cell(row, line::Added) == line::kAddedMark)
            return true;
    return false;
}

QString lineTotal(QStringView units, QStringView cost) {
    return shell::formatNumber(figure(units) * figure(cost), kLineAmountPattern);
}

QString lineNet(QStringView total, QStringView discount) {
    return shell::formatNumber(lessPercent(figure(total), figure(discount.trimmed())), kLineAmountPattern);
}

QString orderedQuantity(QStringView units) { return shell::numberText(figure(units)); }

inv::Decimal orderTotal(int rows, const LineCell& cell) {
    inv::Decimal total;
    for (int row = 1; row < rows; ++row) {
        const QString amount = cell(row, line::Total);
        if (takesPart(cell, row) && shell::isNumeric(amount))
            total = (total + figure(amount)).roundedHalfAwayFromZero(4);
    }
    return total;
}

inv::Decimal orderNet(int rows, const LineCell& cell) {
    inv::Decimal net;
    for (int row = 1; row < rows; ++row) {
        const QString amount = cell(row, line::NetTotal);
        if (takesPart(cell, row) && shell::isNumeric(amount))
            net += figure(amount);
    }
    return net;
}

QString totalText(const inv::Decimal& total) { return shell::formatNumber(total, kTotalPattern); }

inv::Decimal labelTotal(QStringView label) {
    QString digits = label.toString().remove(QLatin1Char(','));
    const qsizetype colon = digits.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        digits = digits.mid(colon + 1);
    return figure(digits);
}

int headerDiscountPercent(QStringView discount) {
    return int(wholeNumber(discount.toString().remove(QLatin1Char('_'))));
}

std::optional<QString> headerDiscountNet(QStringView totalLabel, QStringView discount) {
    if (!shell::isNumeric(discount))
        return std::nullopt;
    const qint64 percent = wholeNumber(discount);
    if (percent < 1)
        return std::nullopt;
    return QStringLiteral("Net: ") + totalText(lessPercent(labelTotal(totalLabel), inv::Decimal(percent)));
}

qint64 wholeNumber(QStringView text) {
    return figure(text).roundedHalfEven(0).toString().toLongLong();
}

}  // namespace purchase_orders
