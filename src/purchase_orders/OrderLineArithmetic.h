#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace purchase_orders {

// The arithmetic of an order's lines and totals, on the texts the line grid holds (columns of
// OrderLineColumns.h). A figure is the number its text begins with, 0 when there is none.

// The patterns of the order's figures: line amounts, a cost taken from a dialog, totals.
inline const QString kLineAmountPattern = QStringLiteral("#########0.0000");
inline const QString kDialogCostPattern = QStringLiteral("#######0.0000");
inline const QString kTotalPattern = QStringLiteral("#,###,###,##0.0000");

// The text of one cell of the grid, lines 1 to rows - 1 (row 0 holds the titles).
using LineCell = std::function<QString(int line, int column)>;

// A line takes part in the order (it is totalled and saved) when it was added in the entry
// window ("+" in column 0) or chosen ("*" in Mark). The marks are the program's own, compared
// exactly.
bool takesPart(const LineCell& cell, int line);
// Some line takes part (the order can be saved).
bool anyLineTakesPart(int rows, const LineCell& cell);
// Some line was added in the entry window.
bool anyLineAdded(int rows, const LineCell& cell);

// Units × cost of a line, in the line amount pattern.
QString lineTotal(QStringView units, QStringView cost);
// The line's total less its discount percent (total − discount / 100 × total), in the line
// amount pattern.
QString lineNet(QStringView total, QStringView discount);
// The quantity a line orders, in the item's own unit: its units' figure, written as a plain
// number.
QString orderedQuantity(QStringView units);

// The order's total: the Total of every line that takes part and whose Total is a number,
// rounded to four decimals after each addition.
inv::Decimal orderTotal(int rows, const LineCell& cell);
// The sum of the Net Total of those lines, unrounded.
inv::Decimal orderNet(int rows, const LineCell& cell);
// A total as the labels show it ("1,234.5000").
QString totalText(const inv::Decimal& total);
// The number a total label shows, read back: its commas dropped, the prefix ("Total: ") kept
// out.
inv::Decimal labelTotal(QStringView label);

// The header discount (the "% discount" box) as a whole percent: its number rounded half to
// even; every "_" of the box's mask is dropped first. 0 when the box holds no number.
int headerDiscountPercent(QStringView discount);
// The net label while a header discount is typed: "Net: " and the total less the discount,
// or nothing (the label is blanked) when the text is not a number or the discount is below 1.
std::optional<QString> headerDiscountNet(QStringView totalLabel, QStringView discount);

// A figure rounded to a whole number, halves to the even neighbour (12.5 gives 12).
qint64 wholeNumber(QStringView text);

}  // namespace purchase_orders
