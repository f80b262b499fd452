#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <ostream>

namespace test_support {

// An exact decimal written as text: dec("12.5").
inline inv::Decimal dec(const char* text) { return inv::Decimal::parse(QString::fromLatin1(text)).value(); }

}  // namespace test_support

namespace inv {

// How a failed expectation shows a decimal.
inline void PrintTo(const Decimal& value, std::ostream* os) { *os << value.toString().toStdString(); }

}  // namespace inv
