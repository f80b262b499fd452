/*
 * Helpers that drive Qt widgets as a user would: each key press is sent as a press and release
 * pair, followed by processing of pending events, typing goes one character at a time, and grid
 * cells and row counts are read from a view's model.
 */
#pragma once

#include "support/WindowDriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lookup_test {

using test_support::activate;

inline void press(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

// The key code is the upper-case character, while the event text keeps the case as typed.
inline void type(QWidget* target, const QString& text) {
    for (const QChar c : text)
        press(target, c.toUpper().unicode(), QString(c));
}

inline QString cell(const QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

inline int rows(const QAbstractItemView* grid) { return grid->model()->rowCount(); }

}  // namespace lookup_test
