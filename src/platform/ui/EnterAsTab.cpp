#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {
const char* const kKeepsEnter = "keepsEnter";

bool keepsEnter(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kKeepsEnter).toBool())
            return true;
    return false;
}
}  // namespace

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), window_(window) {}

EnterAsTab* EnterAsTab::install(QWidget* window) {
    // On the application, so that controls created after the window see it too; the filter
    // goes with the window.
    auto* filter = new EnterAsTab(window);
    qApp->installEventFilter(filter);
    return filter;
}

void EnterAsTab::keepEnter(QWidget* control) { control->setProperty(kKeepsEnter, true); }

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (!on_ || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || (widget != window_ && !window_->isAncestorOf(widget)))
        return false;
    // Buttons keep Enter as a click; multi-line texts keep their new line.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget) ||
        qobject_cast<QPlainTextEdit*>(widget) || keepsEnter(widget))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, key->modifiers() & ~Qt::KeypadModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}

}  // namespace ui
