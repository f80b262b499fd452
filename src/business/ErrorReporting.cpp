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

}  // namespace business
