#pragma once

// Typing as a user types, key by key. Header-only: a test program that includes it links Qt Test.

#include <QString>
#include <QTest>
#include <QWidget>

namespace test_support {

// Types the text into the control one key at a time, Shift held down for a capital and for a
// character on a shifted key (':'), as on the keyboard.
inline void typeKeys(QWidget* control, const QString& text) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar c : text) {
        const bool shift = c.isUpper() || shifted.contains(c);
        QTest::keyClick(control, c.toLatin1(), shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

}  // namespace test_support
