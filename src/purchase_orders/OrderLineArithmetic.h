#pragma once

#include "platform/core/Decimal.h"
#include "purchase_orders/OrderLine.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace purchase_orders {

// The arithmetic of an order's lines and totals, on the typed lines the entry window keeps
// (OrderLinesModel). No database, no window.

// The patterns of the order's figures: line amounts, a cost taken from a dialog, totals.
inline const QString kLineAmountPattern = QStringLiteral("#########0.0000");
inline const QString kDialogCostPattern = QStringLiteral("#######0.0000");
inline const QString kTotalPattern = QStringLiteral("#,###,###,##0.0000");

// Units × cost of a line, to four decimals (halves away from zero), as its Total holds it.
inv::Decimal lineTotal(const inv::Decimal& units, const inv::Decimal& cost);
// The line's total less its discount percent (total − discount / 100 × total), to four decimals.
inv::Decimal lineNet(const inv::Decimal& total, const inv::Decimal& discountPercent);

// A line as the user types into its Units, Cost or Disc(%) (the line holding what is typed): Units
// makes For Order and Total follow, Cost makes Total follow, and in all three the net follows.
// Other columns change nothing.
void figuresAfterTyping(OrderLine& line, int column);

// What the consumption dialog of a line gives back when it proposes an order quantity.
struct ConsumptionResult {
    inv::Decimal units;  // to order, in the item's own unit
    inv::Decimal minStock;
    inv::Decimal avgCons;
    inv::Decimal deliveryTime;  // months
    QDate startDate;
    QDate endDate;
    bool byMinimumStock = false;
};
// The line takes it: units (and For Order), minimum stock and average consumption as whole
// numbers (halves away from zero), delivery months to four decimals, the period and the
// computation mark; its total and net follow.
void takeConsumption(OrderLine& line, const ConsumptionResult& result);

// Some line is saved (the order can be saved); some line was added in the window.
bool anyLineSaved(const std::vector<OrderLine>& lines);
bool anyLineAdded(const std::vector<OrderLine>& lines);

// The order's total: the Total of every line that takes part, rounded to four decimals after
// each addition.
inv::Decimal orderTotal(const std::vector<OrderLine>& lines);
// The sum of the Net Total of those lines, unrounded.
inv::Decimal orderNet(const std::vector<OrderLine>& lines);
// A total as the labels show it ("1,234.5000").
QString totalText(const inv::Decimal& total);

// The header discount (the "% discount" box) as a whole percent: its number rounded half to
// even; every "_" of the box's mask is dropped first. 0 when the box holds no number.
int headerDiscountPercent(QStringView discount);
// The net label while a header discount is typed: "Net: " and the order's total less the
// discount, or nothing (the label is blanked) when the text is not a number or the discount is
// below 1.
std::optional<QString> headerDiscountNet(const inv::Decimal& orderTotal, QStringView discount);

// A figure rounded to a whole number, halves to the even neighbour (12.5 gives 12).
qint64 wholeNumber(QStringView text);
qint64 wholeNumber(const inv::Decimal& value);

}  // namespace purchase_orders
