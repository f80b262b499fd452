#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

namespace product_master {

// How the product windows read and write the numbers of their text boxes.

// The whole text as a number written in digits (blanks around it and thousands commas allowed);
// nothing for an empty text, one that is not such a number ("abc", "1e308") or one too large to
// be stored.
std::optional<inv::Decimal> decimalIn(const QString& text);
std::optional<double> numberIn(const QString& text);

// The number with a fixed count of decimals, no thousands separator ("#####0.00").
QString fixedText(double value, int decimals);

// The plain text of a stored number: as many digits as it needs (12.5, 100, 0.00125).
QString plainText(double value);
QString plainText(const inv::Decimal& value);

}  // namespace product_master
