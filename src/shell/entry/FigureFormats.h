#pragma once

#include <QStringView>

namespace shell {

// The one place of the figure patterns that windows share where a window has no pattern of its
// own for a figure (see NumberText.h for how a pattern writes a number).

// An amount in a list (a total, a price): two decimals, the thousands grouped.
inline constexpr QStringView kAmountPattern = u"#,##0.00";

// A cost of one unit in a box (average cost, unit cost): four decimals, no grouping.
inline constexpr QStringView kUnitCostPattern = u"########0.0000";

}  // namespace shell
