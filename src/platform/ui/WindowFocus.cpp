/*
 * Puts keyboard focus inside a window: on its last focused descendant if that is still visible and
 * enabled, else on the first such descendant in the focus chain that takes Tab focus.
 */
#include "platform/ui/WindowFocus.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

bool takesKeys(const QWidget& control) { return control.isVisible() && control.isEnabled(); }

}  // namespace

void focusInside(QWidget& window) {
    if (QWidget* last = window.focusWidget(); last && last != &window && window.isAncestorOf(last) && takesKeys(*last)) {
        last->setFocus();
        return;
    }
    for (QWidget* box = window.nextInFocusChain(); box && box != &window; box = box->nextInFocusChain())
        if ((box->focusPolicy() & Qt::TabFocus) && takesKeys(*box) && window.isAncestorOf(box)) {
            box->setFocus();
            return;
        }
}

void activateFrame(QMdiSubWindow& frame) {
    if (QMdiArea* area = frame.mdiArea())
        area->setActiveSubWindow(&frame);
    // Skipped when focus already lies inside the window, so the box that has the keyboard keeps
    // it.
    if (QWidget* window = frame.widget(); window && !window->isAncestorOf(QApplication::focusWidget()))
        focusInside(*window);
}

}  // namespace ui
