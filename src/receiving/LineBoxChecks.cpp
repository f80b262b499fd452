/*
 * Implements the box-leave checks as pure functions that each return a BoxOutcome. refusal and
 * invalidEntry build refused outcomes, and checkWholeCount is shared by the deal and discount
 * boxes. What counts as numeric, and how texts parse and format, comes from the shell number
 * helpers.
 */
#include "receiving/LineBoxChecks.h"

#include "receiving/LineEntry.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"

namespace receiving {

namespace {

using shell::formatNumber;
using shell::isNumeric;
using shell::numberValue;

using shell::kMessageTitle;

// With the default empty title, the message shows in a plain box.
BoxOutcome refusal(const QString& text, const QString& message, const QString& title = QString()) {
    return {.text = text, .message = message, .title = title, .refused = true};
}

BoxOutcome invalidEntry(const QString& text) { return refusal(text, shell::kInvalidEntry); }

// A deal or discount: a number whose whole value is negative becomes 0.
BoxOutcome checkWholeCount(const QString& text, QStringView pattern) {
    // Negativity is judged after half-even rounding to a whole number. So -0.4 and -0.5 round to 0
    // and are kept as formatted, while -0.6 rounds to -1 and becomes "0".
    if (isNumeric(text)) {
        const inv::Decimal value = numberValue(text);
        const bool negative = value.roundedHalfEven(0) < inv::Decimal();
        return {.text = negative ? QStringLiteral("0") : formatNumber(value, pattern), .recompute = true};
    }
    // A blank box is left as it is and triggers no recompute, while other non-numbers are refused.
    if (!text.trimmed().isEmpty())
        return invalidEntry(text);
    return {.text = text};
}

}  // namespace

BoxOutcome checkListCost(const QString& text, const QString& productListCost) {
    // Only an exactly empty text passes unchanged; whitespace goes on to the checks below.
    if (text.isEmpty())
        return {.text = text};
    const inv::Decimal value = numberValue(text);
    // The zero test runs before the numeric test, so the specific List Cost message wins whenever
    // numberValue yields zero.
    if (value.isZero())
        return refusal(text, QStringLiteral("Invalid entry for List Cost."), kMessageTitle);
    if (!isNumeric(text))
        return invalidEntry(text);
    BoxOutcome outcome{.text = formatNumber(value, u"##########.#####"), .recompute = true};
    // The warning compares the typed value, before any negative is clamped, against the product's
    // list cost, so a negative entry can both warn and end up as 0.00.
    if (value != numberValue(productListCost))
        outcome.question = QStringLiteral("Warning! The List Cost has been changed from the previous "
                                          "delivery. Are you certain that it is correct?");
    // A negative cost is replaced by "0.00" and still recomputes.
    if (value < inv::Decimal())
        outcome.text = QStringLiteral("0.00");
    return outcome;
}

BoxOutcome checkVat(const QString& text) {
    // Follows the same negative rule as checkWholeCount, formatted to two decimals.
    if (isNumeric(text)) {
        const inv::Decimal value = numberValue(text);
        const bool negative = value.roundedHalfEven(0) < inv::Decimal();
        return {.text = negative ? QStringLiteral("0") : formatNumber(value, u"##0.00"), .recompute = true};
    }
    if (!text.trimmed().isEmpty())
        return invalidEntry(text);
    return {.text = text};
}

BoxOutcome checkQuantity(const QString& typed, bool correctionMode, const inv::Decimal& purchasedQuantity) {
    // A blank box counts as 0 and passes here as "0.00". lineFindings refuses a zero quantity
    // later, at commit.
    const QString text = typed.trimmed().isEmpty() ? QStringLiteral("0") : typed;
    if (!isNumeric(text))
        return invalidEntry(text);
    const inv::Decimal value = numberValue(text);
    // A correction may equal the purchased quantity but not exceed it.
    if (correctionMode && purchasedQuantity < value)
        return refusal(text, QStringLiteral("Correction entry is greater than quantity received."), kMessageTitle);
    return {.text = formatNumber(value, u"#########0.00"), .recompute = true};
}

BoxOutcome checkDeal(const QString& text) { return checkWholeCount(text, u"#####0"); }

BoxOutcome checkDiscount(const QString& text) { return checkWholeCount(text, u"##0.00"); }

BoxOutcome checkDeliveryPacking(const QString& text, const QString& productPacking) {
    // A non-numeric product packing refuses whatever was typed.
    if (!isNumeric(productPacking))
        return invalidEntry(text);
    // The typed packing is rounded half-even to a whole number: 2.5 becomes 2, and 0.4 becomes 0,
    // which is not positive and so becomes "1".
    const inv::Decimal packing = numberValue(text).roundedHalfEven(0);
    const bool positive = packing > inv::Decimal();
    BoxOutcome outcome{.text = positive ? formatNumber(packing, u"######0") : QStringLiteral("1"),
                       .recompute = true};
    // The comparison uses the packing actually shown, so typing 0 against a product packing of 1
    // asks nothing.
    if (numberValue(productPacking) != (positive ? packing : inv::Decimal(1)))
        outcome.question = QStringLiteral("Warning! The packing has been changed from the previous "
                                          "delivery. Are you certain that it is correct?");
    return outcome;
}

QString expiryWarning(const QString& text, const QDate& serverDate) {
    // Text that does not parse as MM/dd/yyyy gives no warning, and a date equal to the server date
    // does warn.
    const QDate date = expiryDate(text);
    if (date.isValid() && date <= serverDate)
        return QStringLiteral("Expiration date should be greater than current date.");
    return QString();
}

}  // namespace receiving
