#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>

namespace receiving {

// The checks the line's boxes run when they are left: each tidies the text and says whether the
// line amounts are computed again, or refuses the entry (the focus stays in the box). No
// window: the window shows the message, asks the question and applies the outcome.
struct BoxOutcome {
    QString text;            // the box's text afterwards
    bool recompute = false;  // the line amounts follow the new text
    // Shown first: an information box titled `title`, or a plain box when the title is empty.
    QString message{};
    QString title{};
    // Asked after the text is tidied: No refuses the entry.
    QString question{};
    bool refused = false;
};

// List cost of the line against the product's list cost.
BoxOutcome checkListCost(const QString& text, const QString& productListCost);
BoxOutcome checkVat(const QString& text);
// quantity of a correction entry may not exceed what the earlier invoice brought.
BoxOutcome checkQuantity(const QString& text, bool correctionMode, const inv::Decimal& purchasedQuantity);
// The paid and free quantities of a deal.
BoxOutcome checkDeal(const QString& text);
BoxOutcome checkDiscount(const QString& text);
// Packing of this delivery against the product's packing.
BoxOutcome checkDeliveryPacking(const QString& text, const QString& productPacking);
// Enter in the expiry box: a warning (never a refusal) for a date not after the server date.
QString expiryWarning(const QString& text, const QDate& serverDate);

}  // namespace receiving
