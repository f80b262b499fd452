#pragma once

#include <QString>

namespace business {

// The base added to the numbers that the program's own components raise.
inline constexpr int kComponentErrorBase = -2147221504;  // 0x80040000
// The number every business object raises with.
inline constexpr int kBusinessObjectError = 9999;

// The message of an error number from the program's message table (which is empty), or
// "An unknown error has occurred!".
QString GetErrorString(int errorNumber);

// Raises inv::Error with number kComponentErrorBase + errorNumber, the given source (e.g.
// "clsItem:LoadItem Method") and the message of the number.
[[noreturn]] void RaiseError(int errorNumber, const QString& source);

}  // namespace business
