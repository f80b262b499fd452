#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <functional>

namespace business {

// What a business object shows the user when one of its members fails, before the failure
// reaches the caller (the message boxes of Update and of some loads). The business objects know
// no window: the shell installs the reporter that shows a message box.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // The text in a message box with an OK button only, no icon, under the program's title.
    virtual void showFailure(const QString& text) = 0;
};

// Installs the reporter (nullptr: none). Without one a failure's text only goes to the log.
void setErrorReporter(ErrorReporter* reporter);

// Shows the text through the installed reporter.
void reportFailure(const QString& text);

// A member's class error whose cause the member has shown the user already: the window that
// receives it shows nothing more, so the user reads one message.
class ShownFailure : public inv::Error {
public:
    explicit ShownFailure(const inv::Error& classError) : inv::Error(classError) {}
};

// Shows the text, then lets raise throw the member's class error, which reaches the caller as a
// ShownFailure.
[[noreturn]] void reportThenRaise(const QString& text, const std::function<void()>& raise);

}  // namespace business
