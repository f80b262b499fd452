/*
 * Sends synthetic key and mouse events so tests drive widgets as a user would. Keys go to
 * whichever widget has the focus, typed text becomes one key press and release per character, and
 * a click is a press then a release at a point in the target's own coordinates.
 */
#pragma once

#include "support/WindowDriving.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace entry_test {

// Keys go to the widget that has the focus, as a user's would.
inline QWidget* focused() { return QApplication::focusWidget(); }

using test_support::activate;

inline void key(int code, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Nothing is sent when no widget has the focus.
    QWidget* target = focused();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &down);
    // The focus is read again after the press because a key such as Tab or Enter can move it; the
    // release goes to the new holder, or is dropped if there is none.
    if ((target = focused())) {
        QKeyEvent up(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(target, &up);
    }
}

// Typed characters: letters and digits with their key codes, others by their character.
inline void type(const QString& text) {
    for (const QChar c : text)
        key(c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode(), QString(c));
}

inline void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }
inline void tab() { key(Qt::Key_Tab, QStringLiteral("\t")); }

inline void mouse(QWidget* target, QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void click(QWidget* target, const QPoint& at) {
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
}

inline void doubleClick(QWidget* target, const QPoint& at) {
    click(target, at);
    // A full click comes first, giving the press, release, double-click, release order of a real
    // double click.
    mouse(target, QEvent::MouseButtonDblClick, at);
    mouse(target, QEvent::MouseButtonRelease, at);
}

}  // namespace entry_test
