/*
 * Holds the number formats of the return window's boxes and totals, and computes the line total
 * from the typed unit cost and quantity.
 */
#include "stock_movements/ReturnLineFigures.h"

#include "shell/entry/NumberText.h"

namespace stock_movements {

namespace {

// Text that is not a number counts as 0, so a box still being typed never stops a total from being
// shown.
inv::Decimal valueIfNumeric(QStringView text) {
    return shell::isNumeric(text) ? shell::numberValue(text) : inv::Decimal();
}

}  // namespace

QString wholeQuantityText(QStringView quantity) {
    return shell::formatNumber(shell::numberValue(quantity), u"#########0");
}

QString unitCostText(QStringView unitCost) {
    const inv::Decimal value = shell::numberValue(unitCost);
    return shell::formatNumber(value > inv::Decimal() ? value : inv::Decimal(), u"#########0.0000");
}

inv::Decimal lineTotal(QStringView unitCost, QStringView quantity) {
    // Example: cost 1.23456 and quantity 3 give 1.2346 × 3 = 3.7038, rounded to 3.70.
    return (valueIfNumeric(unitCost).roundedHalfEven(4) * valueIfNumeric(quantity)).roundedHalfEven(2);
}

QString lineTotalText(const inv::Decimal& total) {
    return shell::formatNumber(total, u"##########0.0000");
}

QString grandTotalText(const inv::Decimal& total) { return shell::formatNumber(total, u"###,###,##0.0000"); }

QString lineCounterText(int currentRow, int rows) {
    return QStringLiteral("%1/%2").arg(currentRow).arg(rows);
}

}  // namespace stock_movements
