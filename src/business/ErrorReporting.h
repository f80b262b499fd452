#pragma once

#include <QString>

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

}  // namespace business
