/*
 * Checks a typed return line when OK is pressed, and turns accepted boxes into a grid line. The
 * checks stop at the first refusal and name the box to focus. The invoice figures come in with the
 * input, so nothing here reads the database.
 */
#include "stock_movements/ReturnLineEntry.h"

#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/ReturnLineFigures.h"
#include "stock_movements/ReturnLinesModel.h"

namespace stock_movements {

using shell::kHeyTitle;
using shell::refused;

shell::LineFindings<ReturnField> returnLineFindings(const ReturnCheckInput& in, const ReturnLinesModel& lines) {
    const ReturnEntry& e = in.entry;
    const QString code = e.itemID.trimmed();
    const QString lot = e.lotNumber.trimmed();
    const inv::Decimal quantity = shell::numberValue(e.quantity);
    shell::LineFindings<ReturnField> found;

    // Only a line being added is checked for duplicates; editing an existing line skips this. An
    // empty lot matches any line of the item.
    if (in.newLine && lines.hasOtherLineOf(in.row, code, lot))
        return refused(found, shell::itemAlreadyEnteredText(lot), ReturnField::ItemCode);
    // The quantity was read before this test but is used only after it.
    if (!shell::isNumeric(e.quantity))
        return refused(found, shell::kInvalidQuantityReceived, ReturnField::Quantity);
    if (quantity.isZero())
        return refused(found, shell::kEnterQuantity, ReturnField::Quantity);
    if (code.isEmpty())
        return refused(found, shell::kInvalidProductCode, ReturnField::ItemCode);
    if (!shell::isNumeric(e.unitCost))
        return refused(found, shell::kInvalidUnitCost, ReturnField::UnitCost);
    if (shell::numberValue(e.unitCost) < inv::Decimal())
        return refused(found, shell::kInvalidListCost, ReturnField::UnitCost);
    if (quantity < inv::Decimal())
        return refused(found, shell::kNegativeQuantity, ReturnField::Quantity, kHeyTitle);
    // Correction: returned 4 and typed 5 is refused. Ordinary return: received 10, returned 6 and
    // typed 5 is refused, since only 4 is left.
    if (in.correction && quantity > in.figures.returned)
        return refused(found, kCorrectionOverReturned, ReturnField::Quantity, kHeyTitle);
    if (!in.correction && quantity > in.figures.received - in.figures.returned)
        return refused(found, kOverReturn, ReturnField::Quantity);
    return found;
}

// The unit cost is kept as typed, while the total uses it rounded to four decimals.
ReturnLine committedReturnLine(const ReturnEntry& e) {
    return {.itemID = e.itemID.trimmed(),
            .description = e.description,
            .netCost = shell::numberValue(e.unitCost),
            .quantity = shell::numberValue(e.quantity),
            .total = lineTotal(e.unitCost, e.quantity),
            .expiry = e.expiry,
            .lotNumber = e.lotNumber};
}

}  // namespace stock_movements
