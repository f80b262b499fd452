#pragma once

#include "app/KeyboardLocks.h"

#include <QString>
#include <Qt>

namespace app {

// The Caps Lock, Num Lock and Insert states of the status bar. Caps Lock and Num Lock are the
// keyboard's own once it has told them (read); where the window system tells nothing, they are
// read from the keys as the keyboard sends them (never from one a window sends on in its place,
// such as a capital for a letter typed): a letter typed in upper case without Shift (or lower
// case with it) tells Caps Lock is on; a keypad digit tells Num Lock is on, a keypad arrow or
// Home/End/Insert/Delete tells it is off; a press of the lock key itself toggles the state until
// a typed key says otherwise. Insert toggles the program's insert indicator, as the keyboard's
// Insert toggle does.
class KeyboardIndicators {
public:
    // A key pressed. Returns true when a state changed.
    bool observe(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // The keyboard's own lock states; from then on the keys no longer tell them. Returns true
    // when a state changed.
    bool read(const LockKeys& locks);

    bool capsLock() const { return capsLock_; }
    bool numLock() const { return numLock_; }
    bool insert() const { return insert_; }

private:
    void inferLocks(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    bool capsLock_ = false;
    bool numLock_ = false;
    bool insert_ = false;
    bool keyboardTells_ = false;
};

}  // namespace app
