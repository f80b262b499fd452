#pragma once

#include "platform/core/Decimal.h"
#include "receiving/LineEntry.h"
#include "shell/entry/LineFindings.h"

#include <QString>
#include <optional>
#include <vector>

namespace receiving {

class ReceivingLinesModel;

// The checks of a line before it is committed into the grid, and the selling-price reminder
// that goes with the commit. No database, no window: the window shows what these find.

enum class LineField { ItemCode, Quantity, ListCost, Packing };

// Asked when a line receives more than its order line still owes.
inline const QString kMoreThanOrdered =
    QStringLiteral("Quantity received is greater than quantity ordered.  Do you wish to proceed?");

using LineFinding = shell::LineFinding<LineField>;

struct LineCheckInput {
    LineEntry entry{};
    int row = 0;           // the grid line being entered
    bool newItem = false;  // its code was empty when it became current
    QString itemPacking{};   // the product's packing (item information frame)
    inv::Decimal purchasedQuantity{};  // correction entry: the quantity of the earlier invoice
    bool correctionMode = false;
};

// Every finding, in the order the user meets them: refusals first end the commit; each question
// is asked, and No ends it. An empty list: the line may be committed.
shell::LineFindings<LineField> lineFindings(const LineCheckInput& input, const ReceivingLinesModel& lines);

struct PriceReminder {
    inv::Decimal newPriceIn{};
    inv::Decimal newPriceOut{};
    // Empty when both prices stay as they are.
    QString message{};
};

// The selling prices that the line's list cost gives at the item's mark-ups and the
// workstation's rounding steps, against the item's present prices.
PriceReminder sellingPriceReminder(const inv::Decimal& listCost, const ItemFacts& facts,
                                   const inv::Decimal& inPatientStep,
                                   const inv::Decimal& outPatientStep);

}  // namespace receiving
