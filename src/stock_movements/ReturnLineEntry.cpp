#include "stock_movements/ReturnLineEntry.h"

#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/ReturnLineFigures.h"
#include "stock_movements/ReturnLinesModel.h"

namespace stock_movements {

using shell::kHeyTitle;
using shell::kMessageTitle;

shell::LineFindings<ReturnField> returnLineFindings(const ReturnCheckInput& in, const ReturnLinesModel& lines) {
    const ReturnEntry& e = in.entry;
    const QString code = e.itemID.trimmed();
    const QString lot = e.lotNumber.trimmed();
    const inv::Decimal quantity = shell::numberValue(e.quantity);
    shell::LineFindings<ReturnField> found;
    const auto refuse = [&found](const QString& message, ReturnField focus, const QString& title = kMessageTitle) {
        found.push_back({message, title, focus});
        return found;
    };

    if (in.newLine && lines.hasOtherLineOf(in.row, code, lot))
        return refuse(shell::itemAlreadyEnteredText(lot), ReturnField::ItemCode);
    if (!shell::isNumeric(e.quantity))
        return refuse(shell::kInvalidQuantityReceived, ReturnField::Quantity);
    if (quantity.isZero())
        return refuse(shell::kEnterQuantity, ReturnField::Quantity);
    if (code.isEmpty())
        return refuse(shell::kInvalidProductCode, ReturnField::ItemCode);
    if (!shell::isNumeric(e.unitCost))
        return refuse(shell::kInvalidUnitCost, ReturnField::UnitCost);
    if (shell::numberValue(e.unitCost) < inv::Decimal())
        return refuse(shell::kInvalidListCost, ReturnField::UnitCost);
    if (quantity < inv::Decimal())
        return refuse(shell::kNegativeQuantity, ReturnField::Quantity, kHeyTitle);
    if (in.correction && quantity > in.figures.returned)
        return refuse(kCorrectionOverReturned, ReturnField::Quantity, kHeyTitle);
    if (!in.correction && quantity > in.figures.received - in.figures.returned)
        return refuse(kOverReturn, ReturnField::Quantity);
    return found;
}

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
