#pragma once

// Typing as a user types, key by key. Header-only: a test program that includes it links Qt Test.

#include <QString>
#include <QTest>
#include <QWidget>

namespace test_support {

// A capital, or a character on a shifted key (':').
inline bool typedWithShift(QChar c) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    return c.isUpper() || shifted.contains(c);
}

// Types the text into the control one key at a time, Shift held down for a capital and for a
// character on a shifted key, as on the keyboard.
inline void typeKeys(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        const bool shift = typedWithShift(c);
        QTest::keyClick(control, c.toLatin1(), shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// A key that makes no character (Shift, the Windows key, Mode_switch) pressed and let go alone,
// its own modifier held while it is down, as the platform reports it.
inline void pressAlone(QWidget* control, Qt::Key key, Qt::KeyboardModifiers itsModifier = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Press, control, key, QString(), itsModifier);
    QTest::sendKeyEvent(QTest::Release, control, key, QString(), itsModifier);
}

// Types as a person does: Shift goes down alone before a capital or a shifted character and comes
// up alone after it.
inline void typeAsAPerson(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        const bool shift = typedWithShift(c);
        if (shift)
            QTest::sendKeyEvent(QTest::Press, control, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        QTest::keyClick(control, c.toLatin1(), shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (shift)
            QTest::sendKeyEvent(QTest::Release, control, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    }
}

}  // namespace test_support
