/*
 * Wraps a window handler so that a thrown error becomes an information box instead of leaving the
 * handler.
 */
#include "shell/ErrorHandling.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

namespace shell {

void RunReportingErrors(const std::function<void()>& handler, QWidget* parent) {
    const auto show = [parent](const QString& text) {
        ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"), parent);
    };
    try {
        handler();
    } catch (const inv::Error& error) {
        show(error.description());
    } catch (const std::exception& error) {
        show(QString::fromUtf8(error.what()));
    }
}

}  // namespace shell
