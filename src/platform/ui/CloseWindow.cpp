/*
 * Closes a widget's enclosing MDI subwindow frame when it has one, otherwise the widget.
 */
#include "platform/ui/CloseWindow.h"

#include <QMdiSubWindow>

namespace ui {

void closeWindow(QWidget& window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        frame->close();
    else
        window.close();
}

}  // namespace ui
