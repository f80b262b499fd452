/*
 * Shows a window modally and returns once it is closed. While a script is active, its driver acts
 * on the shown window, which is closed afterwards if still visible. Otherwise a QDialog runs its
 * own exec loop, and a plain widget is held in a local event loop until it is hidden or destroyed.
 * Scripts nest: each one makes itself active and hands back the previous one on destruction.
 */
#include "platform/ui/Modal.h"

#include "platform/ui/WindowOpening.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {
ModalScript* activeScript = nullptr;
}

ModalScript::ModalScript(ModalDriver driver) : driver_(std::move(driver)), previous_(activeScript) {
    activeScript = this;
}
ModalScript::~ModalScript() { activeScript = previous_; }

void showModal(QWidget* window) {
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    openInRoom(*window);
    if (activeScript) {
        ++activeScript->shown_;
        activeScript->driver_(window);
        if (window->isVisible())
            window->close();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    // A plain widget: run a local loop until it is hidden or destroyed.
    QPointer<QWidget> guard(window);
    // Closing then only hides the window, which ends the loop; the guard still ends it if
    // something else deletes the window.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QEventLoop loop;
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace ui
