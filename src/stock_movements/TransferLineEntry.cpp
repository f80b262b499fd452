#include "stock_movements/TransferLineEntry.h"

#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/TransferLinesModel.h"

namespace stock_movements {

using shell::kMessageTitle;

shell::LineFindings<TransferField> transferLineFindings(const TransferCheckInput& in,
                                                        const TransferLinesModel& lines) {
    const TransferEntry& e = in.entry;
    const QString code = e.itemID.trimmed();
    const inv::Decimal quantity = shell::numberValue(e.quantity);
    shell::LineFindings<TransferField> found;
    const auto refuse = [&found](const QString& message, TransferField focus, const QString& title = kMessageTitle) {
        found.push_back({message, title, focus});
        return found;
    };

    if (in.newLine && lines.hasOtherLineOf(in.row, code))
        return refuse(shell::itemAlreadyEnteredText(), TransferField::ItemCode);
    if (!shell::isNumeric(e.quantity))
        return refuse(shell::kInvalidQuantity, TransferField::Quantity);
    if (quantity.isZero())
        return refuse(shell::kEnterQuantity, TransferField::Quantity);
    if (code.isEmpty())
        return refuse(shell::kInvalidProductCode, TransferField::ItemCode);
    if (!e.unitCost || e.unitCost->sign() < 0)
        return refuse(shell::kInvalidUnitCost, TransferField::UnitCost);
    const inv::Decimal wanted = quantity.sign() < 0 ? -quantity : quantity;
    if (in.correction && in.facts.issued < wanted)
        return refuse(QStringLiteral("Correction exceeds actual issued quantity!"), TransferField::Quantity,
                      shell::kHeyTitle);
    if (!in.correction && quantity.sign() > 0 && in.facts.onHand < quantity)
        found.push_back({QStringLiteral("Quantity is greater than current stock.  Do you want to continue?"), QString(),
                         TransferField::Quantity, true, ui::Icon::Question});
    if (quantity.sign() < 0)
        return refuse(shell::kNegativeQuantity, TransferField::Quantity, QStringLiteral("MESSAGE!"));
    if (e.convert && in.facts.packing <= 0)
        return refuse(QStringLiteral("Item %1 has no packing, so it cannot be converted into pieces.").arg(code),
                      TransferField::ItemCode);
    return found;
}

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
    const inv::Decimal quantity = shell::isNumeric(e.quantity) ? shell::numberValue(e.quantity) : inv::Decimal();
    return quantity * e.unitCost.value_or(inv::Decimal());
}

inv::Decimal piecesOf(int packing, QStringView quantity) { return inv::Decimal(packing) * shell::numberValue(quantity); }

}  // namespace stock_movements
