#pragma once

#include "platform/core/Decimal.h"

namespace domain {

// The selling price of a cost, on exact decimals. With the supply price formula (a location's
// isPirvanPrice) the price is cost x 1.2 x 1.6; otherwise cost plus the mark-up percent and,
// with addVAT, plus vatPercent; each stage rounded to two decimals, halves to even. A step other
// than 0 then raises the price to the step (Decimal::roundedUpToStep); a step below 0 raises
// inv::Error.
inv::Decimal sellingPriceOf(const inv::Decimal& cost, const inv::Decimal& markupPercent,
                            const inv::Decimal& roundingStep, bool addVAT,
                            const inv::Decimal& vatPercent, bool supplyPriceFormula);

// A value without fraction stays; otherwise its whole part plus the smallest multiple of the
// step that is not below its fraction (12.01 -> 12.05, 10.50 -> 10.50 with step 0.05). A step
// of 0 or below raises inv::Error.
double RoundUpToStep(double value, double step);

}  // namespace domain
