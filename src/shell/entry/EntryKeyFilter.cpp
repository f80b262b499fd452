/*
 * While switched on, key presses in watched controls are rewritten: Enter is resent as Tab, an
 * apostrophe is swallowed, and text that changes when upper-cased is resent in capitals. Push and
 * tool buttons, and keys held with Ctrl or Alt, pass unchanged.
 */
#include "shell/entry/EntryKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace shell {

EntryKeyFilter::EntryKeyFilter(QObject* parent) : QObject(parent) {}

void EntryKeyFilter::watch(QWidget* area) {
    area->installEventFilter(this);
    for (QWidget* child : area->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool EntryKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!on_ || event->type() != QEvent::KeyPress)
        return false;
    // Buttons are skipped, so Enter still presses them instead of moving on.
    if (qobject_cast<QPushButton*>(watched) || qobject_cast<QToolButton*>(watched))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        // The original Enter is consumed; the control only sees the Tab.
        return true;
    }
    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true;
    const QString upper = text.toUpper();
    // Text that upper-cases to itself, such as digits, capitals or the empty text of arrow keys,
    // passes through unchanged.
    if (upper == text)
        return false;
    // The same key again, in capitals; it passes this filter unchanged.
    QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                      ushort(key->count()));
    QApplication::sendEvent(widget, &capital);
    return true;
}

}  // namespace shell
