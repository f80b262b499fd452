/*
 * Keeps one process-wide reporter that setErrorReporter replaces; reportFailure shows text through
 * it, or logs it when none is installed, and reportThenRaise turns raise's error into a
 * ShownFailure.
 */
#include "business/ErrorReporting.h"

namespace business {

namespace {
ErrorReporter* gReporter = nullptr;
}

void setErrorReporter(ErrorReporter* reporter) { gReporter = reporter; }

void reportFailure(const QString& text) {
    if (gReporter)
        gReporter->showFailure(text);
    else
        qWarning("%s", qPrintable(text));
}

void reportThenRaise(const QString& text, const std::function<void()>& raise) {
    reportFailure(text);
    // Only an inv::Error is wrapped; any other exception from raise leaves unchanged.
    try {
        raise();
    } catch (const inv::Error& classError) {
        throw ShownFailure(classError);
    }
    throw ShownFailure(inv::Error(text));  // raise raised nothing
}

}  // namespace business
