#pragma once

#include <QString>
#include <optional>

namespace settings {

// Numbers typed into the settings boxes.

// The number a box holds: decimal text with an optional sign, blanks around it allowed, in the
// C form or the workstation's; nullopt for anything else (an exponent, a number too large to
// be stored), empty text included.
std::optional<double> typedNumber(const QString& text);

// Shown forms: a whole number ("####0") and four decimals ("##0.0000"), halves away from zero.
QString wholeNumberText(double value);
QString fourDecimalsText(double value);
// The shortest text of a number, as a box shows a setting before it is edited (0.05, 60).
QString plainNumberText(double value);

}  // namespace settings
