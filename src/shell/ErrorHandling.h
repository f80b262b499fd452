#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {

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

// Runs one of a window's handlers: a failure is shown in a message box (its description,
// information icon, title "Message") and the program goes on.
void RunReportingErrors(const std::function<void()>& handler, QWidget* parent = nullptr);

}  // namespace shell
