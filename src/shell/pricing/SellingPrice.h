#pragma once

#include "platform/core/Decimal.h"

#include <QString>

namespace shell {

// Selling price of a cost at a location. At a location with the supply price formula
// (isPirvanPrice) the price is cost x 1.2 x 1.6; elsewhere cost plus the mark-up percent and,
// with addVAT, plus gVAT percent; each stage rounded to two decimals, halves to even. A step
// other than 0 then raises the price with RoundUpToStep; a step below 0 raises inv::Error.
// The packing takes no part. A failing location read reaches the caller.
double ComputeSellingPrice(double cost, qint16 packing, double markupPercent, double roundingStep,
                           bool addVAT, const QString& locationId);

// The price arithmetic alone, on exact decimals (vatPercent is used only with addVAT).
inv::Decimal sellingPriceOf(const inv::Decimal& cost, const inv::Decimal& markupPercent,
                            const inv::Decimal& roundingStep, bool addVAT,
                            const inv::Decimal& vatPercent, bool supplyPriceFormula);

// A value without fraction stays; otherwise its whole part plus the smallest multiple of the
// step that is not below its fraction (12.01 -> 12.05, 10.50 -> 10.50 with step 0.05). A step
// of 0 or below raises inv::Error.
double RoundUpToStep(double value, double step);

// True when the location exists and its supply-price flag isPirvanPrice is set.
bool IsPirvanPriceLocation(const QString& locationId);

}  // namespace shell
