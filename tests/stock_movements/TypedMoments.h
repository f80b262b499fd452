#pragma once

// Moments typed key by key into a document's date and time box entered by Tab (its month
// selected): a time typed alone, with a key that makes no character pressed alone on the way.

#include "support/KeyTyping.h"

#include <QDateTimeEdit>
#include <QTest>
#include <QTime>

namespace stock_test {

struct TimeTypedAlone {
    const char* before;  // typed before the key pressed alone
    Qt::Key alone;
    Qt::KeyboardModifiers itsModifier;
    const char* after;
    QTime taken;  // on the date the box held
};

inline const TimeTypedAlone kTimesTypedAlone[] = {
    {"9:4", Qt::Key_Super_L, Qt::MetaModifier, "5 pm", QTime(21, 45)},
    {"11:3", Qt::Key_Hyper_L, Qt::NoModifier, "0 AM", QTime(11, 30)},
    {"10", Qt::Key_Mode_switch, Qt::GroupSwitchModifier, ":10", QTime(10, 10)},
};

// Enters the box by Tab, types the moment as a person does and leaves the box by Tab.
inline void typeMoment(QDateTimeEdit* box, const TimeTypedAlone& moment) {
    box->setFocus(Qt::TabFocusReason);
    test_support::typeAsAPerson(box, QString::fromLatin1(moment.before));
    test_support::pressAlone(box, moment.alone, moment.itsModifier);
    test_support::typeAsAPerson(box, QString::fromLatin1(moment.after));
    QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace stock_test
