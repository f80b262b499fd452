#pragma once

#include <QString>
#include <Qt>

namespace app {

// The Caps Lock, Num Lock and Insert states of the status bar. Qt offers no query of the lock
// keys, so they are read from the key presses that reach the program: a letter typed in upper
// case without Shift (or lower case with it) tells Caps Lock is on; a keypad digit tells
// Num Lock is on, a keypad arrow or Home/End/Insert/Delete tells it is off; a press of the lock
// key itself toggles the state until a typed key says otherwise. Insert toggles the program's
// insert indicator, as the keyboard's Insert toggle does.
class KeyboardIndicators {
public:
    // Returns true when a state changed.
    bool observe(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    bool capsLock() const { return capsLock_; }
    bool numLock() const { return numLock_; }
    bool insert() const { return insert_; }

private:
    bool capsLock_ = false;
    bool numLock_ = false;
    bool insert_ = false;
};

}  // namespace app
