#pragma once

#include "platform/core/Decimal.h"

#include <QString>

namespace shell {

// The number a typed text begins with, after leading blanks: "2.5" gives 2.5, "3 MONTHS" 3,
// "-1.25X" -1.25; a text that begins with no number (letters, an empty box) gives 0.
inv::Decimal leadingNumber(const QString& text);

}  // namespace shell
