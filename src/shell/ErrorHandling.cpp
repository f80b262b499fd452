#include "shell/ErrorHandling.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QHash>

namespace shell {

namespace {
// The program's message table: it has no entries.
const QHash<int, QString>& messageTable() {
    static const QHash<int, QString> table;
    return table;
}
}  // namespace

QString GetErrorString(int errorNumber) {
    return messageTable().value(errorNumber, QStringLiteral("An unknown error has occurred!"));
}

void RaiseError(int errorNumber, const QString& source) {
    throw inv::Error(kComponentErrorBase + errorNumber, source, GetErrorString(errorNumber));
}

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
