#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace shell {

// Numbers as the entry windows read them from boxes and cells and write them back.

// Money and quantities are stored with 14 digits before the point (NUMERIC(19,5)): a box's
// number from this size on cannot be stored.
inline constexpr double kLargestStoredNumber = 1e14;

// The number that the text begins with: leading blanks skipped, an optional sign, digits with
// at most one point; reading stops at the first other character (so a thousands comma ends
// it). 0 when the text begins with no number: "12abc" is 12, "1,234" is 1, "abc" is 0.
// A number beyond the decimal type's range raises inv::Error.
inv::Decimal numberValue(QStringView text);

// The figure a typed cell holds, read as numberValue reads it; nothing for a number beyond the
// decimal type's range, so that the line keeps its own.
std::optional<inv::Decimal> cellFigure(QStringView text);

// True when the whole text, blanks around it aside, reads as a number: an optional sign,
// digits (thousands commas allowed between them, as the workstation's number format writes
// them) and an optional point with decimals. "12abc", "", "-" and "." are not numeric.
bool isNumeric(QStringView text);

// The value through a display pattern: "#" an optional digit, "0" a required digit, "," groups
// thousands, "." the decimal point; text before and after the digits is kept. The value is
// rounded half away from zero to the pattern's places; optional places drop their trailing
// zeros, and a point followed only by optional places stays when no decimals remain
// ("#,##0.##" writes 12 as "12."). "########" writes 0 as "". A negative value that rounds to
// zero has no sign. An empty pattern writes numberText(value).
QString formatNumber(const inv::Decimal& value, QStringView pattern);

// A number written without a pattern: its shortest decimal text, rounded half away from zero
// to at most 15 significant digits ("33.3333333333333", "12", "0.5").
QString numberText(const inv::Decimal& value);

// The signed form: a blank before a number that is not negative (" 12", "-12").
QString signedNumberText(const inv::Decimal& value);

}  // namespace shell
