#pragma once

#include "platform/core/Decimal.h"
#include "receiving/LineEntry.h"

#include <QString>
#include <QStringView>

namespace receiving {

// The arithmetic of a receiving line: its total, its net cost, its back order, and the grand
// total and position shown under the grid. No database, no window.

struct CostFigures {
    inv::Decimal listCost{};  // of one unit received
    inv::Decimal quantity{};  // units received
    inv::Decimal discountPercent{};
    inv::Decimal vatPercent{};  // 0 when the list cost already includes it
    inv::Decimal deal1{};       // for every deal1 units paid ...
    inv::Decimal deal2{};       // ... deal2 more come free
};

struct LineAmounts {
    inv::Decimal paidQuantity{};
    inv::Decimal total{};    // five decimals, as shown
    inv::Decimal netCost{};  // of one unit received, five decimals
};

// Price = list cost less the discount, plus VAT on the discounted price. Of the quantity only
// the paid units count: with a free quantity B in a deal A/B, every full A + B units bring B
// free (none are paid when A + B is not above 0). Total = price x paid units; net cost = total
// / paid units, the total itself when nothing is paid. So a deal lowers the total, not the net
// cost. The same figure serves a typed line and a line taken from an order: one unit, never one
// piece, so that the stored net cost always means the same thing.
LineAmounts costLine(const CostFigures& figures);

// The value of a box's text when the whole text is a number, else 0.
inv::Decimal valueIfNumeric(QStringView text);

// The figures of the entry frame's boxes: each box's value when it holds a number, else 0; no
// VAT when the list cost already includes it.
CostFigures figuresOf(const LineEntry& entry);

// Display forms of the entry boxes.
QString totalText(const inv::Decimal& total);      // "##########0.00000"
QString netCostText(const inv::Decimal& netCost);  // "##########0.00##############"

// What is still owed on an order line while the quantity is typed: the order line's quantity
// (deal1) less the quantity; "" when nothing.
QString backOrderText(const inv::Decimal& deal1, const inv::Decimal& quantity);

// The grand total under the grid, "###,###,##0.00000".
QString grandTotalText(const inv::Decimal& total);

// " 3/ 10" on the third of ten lines (each number in its signed form).
QString lineCountText(int currentLine, int lineCount);

}  // namespace receiving
