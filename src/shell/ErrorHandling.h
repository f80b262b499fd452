#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {

// Runs one of a window's handlers: a failure is shown in a message box (its description,
// information icon, title "Message") and the program goes on.
void RunReportingErrors(const std::function<void()>& handler, QWidget* parent = nullptr);

}  // namespace shell
