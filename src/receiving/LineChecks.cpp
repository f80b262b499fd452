/*
 * lineFindings runs the commit checks in a fixed order. Each hard refusal returns at once through
 * shell::refused, and only when all of them pass are the proceed questions appended.
 * sellingPriceReminder recomputes both selling prices from the line's list cost and builds a
 * message when either differs from the item's present price.
 */
#include "receiving/LineChecks.h"

#include "domain/SellingPrice.h"
#include "receiving/ReceivingLinesModel.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"

namespace receiving {

using shell::kHeyTitle;
using shell::kMessageTitle;
using shell::refused;

shell::LineFindings<LineField> lineFindings(const LineCheckInput& in, const ReceivingLinesModel& lines) {
    const LineEntry& e = in.entry;
    const inv::Decimal quantity = shell::numberValue(e.quantity);
    const inv::Decimal sequence = shell::numberValue(e.sequenceNumber).roundedHalfEven(0);
    shell::LineFindings<LineField> found;

    // The duplicate check applies only to a line whose code was empty when it became current, and
    // both model checks must hold. The message gets a trailing space.
    if (in.newItem && lines.hasOtherLineOf(in.row, e.itemID, e.lotNumber) &&
        lines.hasOtherSequence(in.row, qint64(sequence.units())))
        return refused(found, shell::kItemAlreadyEntered + QLatin1Char(' '), LineField::ItemCode);
    // A negative quantity passes here and is refused further down under kHeyTitle, so it gets that
    // message only after code, list cost and packing pass.
    if (!shell::isNumeric(e.quantity) || quantity.isZero())
        return refused(found, shell::kInvalidQuantityReceived, LineField::Quantity);
    if (e.itemID.trimmed().isEmpty())
        return refused(found, shell::kInvalidProductCode, LineField::ItemCode);
    if (!shell::isNumeric(e.listCost) || shell::numberValue(e.listCost) < inv::Decimal())
        return refused(found, shell::kInvalidListCost, LineField::ListCost);
    // A packing of 0 would divide by zero when the line is converted into pieces.
    if (!shell::isNumeric(e.packing) || shell::numberValue(e.packing) <= inv::Decimal())
        return refused(found, QStringLiteral("Invalid packing"), LineField::Packing);
    // The product's packing must be positive too, not only the delivery's.
    if (shell::numberValue(in.itemPacking) <= inv::Decimal())
        return refused(found, QStringLiteral("Invalid packing"), LineField::Packing);
    if (quantity < inv::Decimal())
        return refused(found, shell::kNegativeQuantity, LineField::Quantity, kHeyTitle);

    // At commit, a correction above the purchased quantity is a question, whereas checkQuantity
    // refuses it outright when the box is left.
    if (in.correctionMode && quantity > in.purchasedQuantity)
        found.push_back({QStringLiteral("Correction exceeds actual purchased quantity.  Do you wish to proceed?"),
                         kHeyTitle, LineField::Quantity, true});
    const inv::Decimal ordered = shell::numberValue(e.qtyOrdered);
    // An ordered quantity not above 0 means there is no order limit to exceed.
    if (ordered > inv::Decimal() && quantity > ordered)
        found.push_back({kMoreThanOrdered, kMessageTitle, LineField::Quantity, true});
    return found;
}

PriceReminder sellingPriceReminder(const inv::Decimal& listCost, const ItemFacts& facts,
                                   const inv::Decimal& inPatientStep,
                                   const inv::Decimal& outPatientStep) {
    // Only the mark-up and the rounding step vary between the two prices; the remaining arguments
    // are fixed.
    const auto price = [&listCost](int markup, const inv::Decimal& step) {
        return domain::sellingPriceOf(listCost, markup, step, false, inv::Decimal(), false);
    };
    PriceReminder reminder;
    reminder.newPriceOut = price(facts.markupOut, outPatientStep);
    reminder.newPriceIn = price(facts.markupIn, inPatientStep);
    // Either price differing, in either direction, produces the message; when both match, the
    // message stays empty.
    if (reminder.newPriceOut != facts.sellPriceOut || reminder.newPriceIn != facts.sellPriceIn) {
        const auto shown = [](const inv::Decimal& value) {
            // Shown with thousands separators and five decimals.
            return shell::formatNumber(value, u"#,###,##0.00000");
        };
        reminder.message = QStringLiteral("Reminder! Selling Price for this item have increased. "
                                          "OUTPATIENT: from %1 to %2. INPATIENT: from %3 to %4...")
                               .arg(shown(facts.sellPriceOut), shown(reminder.newPriceOut),
                                    shown(facts.sellPriceIn), shown(reminder.newPriceIn));
    }
    return reminder;
}

}  // namespace receiving
