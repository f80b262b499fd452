#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <QStringView>

namespace stock_movements {

// The arithmetic and number forms of the return window's line boxes and totals. No database,
// no window.

// A quantity box's number once accepted: a whole number ("#########0"), halves away from zero.
QString wholeQuantityText(QStringView quantity);

// A unit cost box's number once accepted: "#########0.0000", "0.0000" when it is not above 0.
QString unitCostText(QStringView unitCost);

// The line total: the unit cost at four decimals times the quantity (each 0 when its text is not
// a number), rounded to two decimals with halves to even, shown "##########0.0000".
inv::Decimal lineTotal(QStringView unitCost, QStringView quantity);
QString lineTotalText(const inv::Decimal& total);

// "Total Cost:" under the grid, "###,###,##0.0000".
QString grandTotalText(const inv::Decimal& total);

// "Line:" under the grid: the current row and the rows below the header, e.g. "3/5".
QString lineCounterText(int currentRow, int rows);

}  // namespace stock_movements
