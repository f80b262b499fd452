/*
 * Checks one typed line of the transfer frame before it joins the grid, turns an entry that passed
 * into the stored line, and works out the frame's figures. The checks return at the first refusal;
 * only the stock question is collected without stopping them.
 */
#include "stock_movements/TransferLineEntry.h"

#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/TransferLinesModel.h"

namespace stock_movements {

using shell::refused;

shell::LineFindings<TransferField> transferLineFindings(const TransferCheckInput& in,
                                                        const TransferLinesModel& lines) {
    const TransferEntry& e = in.entry;
    const QString code = e.itemID.trimmed();
    const inv::Decimal quantity = shell::numberValue(e.quantity);
    shell::LineFindings<TransferField> found;

    // Only a line being added is checked for a duplicate, so editing a line keeps its own item. An
    // empty code never matches another line.
    if (in.newLine && lines.hasOtherLineOf(in.row, code))
        return refused(found, shell::itemAlreadyEnteredText(), TransferField::ItemCode);
    if (!shell::isNumeric(e.quantity))
        return refused(found, shell::kInvalidQuantity, TransferField::Quantity);
    if (quantity.isZero())
        return refused(found, shell::kEnterQuantity, TransferField::Quantity);
    if (code.isEmpty())
        return refused(found, shell::kInvalidProductCode, TransferField::ItemCode);
    if (!e.unitCost || e.unitCost->sign() < 0)
        return refused(found, shell::kInvalidUnitCost, TransferField::UnitCost);
    // Example: quantity "-3" gives wanted 3; in a correction with 2 issued it is refused here,
    // before the negative check below.
    const inv::Decimal wanted = quantity.sign() < 0 ? -quantity : quantity;
    if (in.correction && in.facts.issued < wanted)
        return refused(found, QStringLiteral("Correction exceeds actual issued quantity!"), TransferField::Quantity,
                      shell::kHeyTitle);
    // A question, not a refusal: it is added and the checks go on. A negative quantity never asks.
    if (!in.correction && quantity.sign() > 0 && in.facts.onHand < quantity)
        found.push_back({QStringLiteral("Quantity is greater than current stock.  Do you want to continue?"), QString(),
                         TransferField::Quantity, true, ui::Icon::Question});
    if (quantity.sign() < 0)
        return refused(found, shell::kNegativeQuantity, TransferField::Quantity, QStringLiteral("MESSAGE!"));
    // Only tagged lines need packing: packing 0 with the tag set is refused.
    if (e.convert && in.facts.packing <= 0)
        return refused(found, QStringLiteral("Item %1 has no packing, so it cannot be converted into pieces.").arg(code),
                      TransferField::ItemCode);
    return found;
}

// Copies the entry field by field, trimming the code and turning the quantity text into its
// number; the checks are not repeated here.
TransferLine committedTransferLine(const TransferEntry& e) {
    return {.itemID = e.itemID.trimmed(),
            .description = e.description,
            .quantity = shell::numberValue(e.quantity),
            .unitCost = e.unitCost,
            .forRetail = e.forRetail,
            .ads = e.ads,
            .expiry = e.expiry,
            .convert = e.convert};
}

inv::Decimal entryTotal(const TransferEntry& e) {
    // Text that is not a number counts as 0, so "abc" at a cost of 5 totals 0.
    const inv::Decimal quantity = shell::isNumeric(e.quantity) ? shell::numberValue(e.quantity) : inv::Decimal();
    return quantity * e.unitCost.value_or(inv::Decimal());
}

// Example: packing 12 and quantity "2" give 24 pieces.
inv::Decimal piecesOf(int packing, QStringView quantity) { return inv::Decimal(packing) * shell::numberValue(quantity); }

}  // namespace stock_movements
